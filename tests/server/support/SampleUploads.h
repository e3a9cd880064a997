#pragma once

// Sample uploads for the import tests: a trade document, a warehouse
// movement and collections of each kind, as a device would send them, with
// every value the scripts carry set to something recognisable.

#include "RecordTexts.h"

#include "records/RecordLayouts.h"
#include "records/UploadStreams.h"

#include <QDateTime>
#include <QString>

namespace vl::test {

// 3 March 2024, the salesperson 17, the customer 5.
inline constexpr qint32 kPersonel = 17;
inline constexpr qint32 kCari = 5;
double day(int y, int m, int d, int h = 0, int min = 0, int s = 0);

// Two lines: 2 × 120.0000 of unit 4 (stock 3), 1.5 × 40.0000 of unit 7
// (stock 6, colour 2, pattern 3, size 1, with special consumption tax).
records::FaturaStream sampleFatura();
// Two lines: 3 of unit 4 (stock 3), 1.5 of unit 7 (stock 6); the header's
// first field holds the stock-movement definition 3.
records::DepoHareketStream sampleDepoHareket();

enum class CollectionKind { Nakit, Diger, Cek, Senet, Kart };
// One item of the kind with its detail record; the cash collection has no
// number of its own, the others carry "T-9".
records::CollectionStream sampleCollection(CollectionKind kind);

records::TYeniCariRecord sampleYeniCari();
records::TYeniStokRecord sampleYeniStok();

} // namespace vl::test
