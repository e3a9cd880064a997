#pragma once

// Upload records for the tests of VEGA's batches: a trade document, a
// transfer, a collection of any mix of items, a new customer and a
// cash-desk expense, with plain values a test then changes (fillTexts of
// the sample uploads puts one text into every text field).

#include "SampleUploads.h"

#include "records/RecordLayouts.h"
#include "records/UploadStreams.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace vl::test {

// 2 March 2024, the record time 14:05:09.
extern const QDateTime kDocumentTime;

records::TFaturaBaslikRecord faturaHeader();
// 2 units at 5.0000 with a discount total of 1.
records::TFaturaSatirRecord faturaLine();
records::TDepoHareketBaslikRecord depoHeader();
records::TDepoHareketSatirRecord depoLine();

// Item kinds: 0 cash, 1 cheque, 2 note, 3 card, 7 other (others skipped);
// each item of 10 × its position, and a detail record per cheque, note and
// card. The header's total is 150.
records::CollectionStream collection(const std::vector<qint32>& kinds);

records::TYeniCariRecord yeniCari();
records::TKasaIslemRecord kasaIslem();

} // namespace vl::test
