#pragma once

// The T-SQL that writes one trade document into the Velmora back office:
// the header row, one line row per line, the follow-ups of the lines (cost
// and purchase price, last-sale date and reservation) and the recomputation
// of stock totals and customer balances. Pure: the look-ups the script
// needs (price group, open orders, unit factors) are made by the adapter
// and handed in. Every text is an N'...' literal and every number comes
// from a numeric field, so nothing from a device leaves a literal.

#include "velmora/VelmoraFaturaKind.h"

#include "records/RecordLayouts.h"

#include <QString>

#include <vector>

namespace vl::server {

class VelmoraFaturaScript {
public:
    // One line as it goes into the script: the device's line, converted to
    // the stock's main unit where that is on, and the open order it
    // fulfils (0 for none).
    struct Line {
        records::TFaturaSatirRecord record;
        qint32 siparisId = 0;
    };

    // The PRIM of the lines: the salesperson's rate, read when the script
    // runs, for the sales kinds under PRIMTIPI 0 or 2; otherwise 0.
    static QString premiumText(const VelmoraFaturaKind& kind, qint32 primTipi, qint32 personelId);

    // A line in the stock's main unit: BIRIMID := mainUnit, FIYATI :=
    // FIYATI / lineCarpan, MIKTARI := lineCarpan * MIKTARI / mainCarpan;
    // STOKID stays. Throws AdapterError when a factor is 0, so a unit set up
    // wrongly in the back office stops the document instead of dividing by
    // zero.
    static void toMainUnit(records::TFaturaSatirRecord& line, double lineCarpan, qint32 mainUnit, double mainCarpan);

    // The whole document with the reserved header key kartNo; priceGroup
    // (1..4) names the purchase-price and last-sale-date columns. Throws
    // AdapterError for a number or date that cannot be written.
    static QString build(const VelmoraFaturaKind& kind, const records::TFaturaBaslikRecord& header,
                         const std::vector<Line>& lines, qint32 kartNo, const QString& premium, int priceGroup);
};

} // namespace vl::server
