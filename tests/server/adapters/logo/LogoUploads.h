#pragma once

// Sample uploads for the LOGO import tests, as a device would send them:
// a trade document, a warehouse transfer and collections of each kind,
// every value the batches carry set to something recognisable.

#include "records/RecordLayouts.h"
#include "records/UploadStreams.h"

#include <QDateTime>

namespace vl::test {

// The salesperson 17, the customer 5, recorded on 3 March 2024 14:05:09.
inline constexpr qint32 kPersonel = 17;
inline constexpr qint32 kCari = 5;
double day(int y, int m, int d, int h = 0, int min = 0, int s = 0);

// Two lines: 2 × 120 of unit 4 (stock 3, ADET, VAT 18, 10 % off, order
// line 301 of order 31), 1.5 × 40 of unit 7 (stock 6, KOLİ, VAT 8, three
// discounts, variant 9); document discount 15; number "S-0042".
records::FaturaStream sampleFatura();
// Two lines leaving warehouse 1 for warehouse 2: 3 × 55 of unit 4 (stock
// 3, VAT 18) and 1.5 × 20 of unit 7 (stock 6, VAT 8).
records::DepoHareketStream sampleDepoHareket();

enum class CollectionKind { Nakit, Diger, Cek, Senet, Kart };
// One item of each kind given, with its detail record, in the order the
// upload carries them; the cash item is 100, a cheque 250, a note 300, a
// card 120, any other item 75.
records::CollectionStream sampleCollection(std::initializer_list<CollectionKind> kinds);

} // namespace vl::test
