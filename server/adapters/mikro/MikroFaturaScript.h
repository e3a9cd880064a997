#pragma once

// The T-SQL batch that writes one trade document (invoice, return, waybill
// or stock issue) into Mikro: a CARI_HESAP_HAREKETLERI header row (not for
// waybills), one STOK_HAREKETLERI row per line, and last the document's
// duplicate-log row, so the log holds exactly the documents Mikro holds.
// The VL series is numbered after the highest VL sequence of both tables,
// so waybills (which have no header row) are numbered apart. Pure; the
// salesperson's code is read by the adapter and handed in.

#include "mikro/MikroFaturaKind.h"
#include "mikro/MikroScriptParts.h"

#include "records/RecordLayouts.h"

#include <QString>

#include <vector>

namespace vl::server {

class MikroFaturaScript {
public:
    // Throws AdapterError for a number or date that cannot be written.
    static QString build(const MikroScriptParts::Form& form, const MikroFaturaKind& kind,
                         const records::TFaturaBaslikRecord& header,
                         const std::vector<records::TFaturaSatirRecord>& lines, const QString& plasiyerKodu,
                         const QString& logInsert);

    // @NetTutar, @SatirIndirimleri, @ToplamIndirim and @IndirimYuzde of a
    // header (trade documents and orders); @IndirimYuzde is 0 when the net
    // amount is 0, instead of dividing by zero.
    static QStringList discountLines(const records::TFaturaBaslikRecord& header);
};

} // namespace vl::server
