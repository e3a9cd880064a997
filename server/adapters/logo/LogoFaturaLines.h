#pragma once

// The STLINE rows of a trade document's batch: per line an item row and a
// discount row for each of its percentage discounts (LogoDiscountChain),
// after the last line a discount row for each of the two document
// discounts; items and discounts are numbered together (@FisSatirNo,
// @SiraNo). Every row belongs to the stock fiche (@FisRef) and invoice
// (@FaturaRef) the batch wrote before them. Account keys come from CRDACREF
// and ACCCODES, the unit set from UNITSETF by the unit's name (5 when none).
// Pure and thread-safe.

#include "logo/LogoFaturaKind.h"
#include "logo/LogoTables.h"

#include "records/RecordLayouts.h"

#include <QStringList>

#include <vector>

namespace vl::server {

class LogoFaturaLines {
public:
    // kdvDahil: the prices include VAT; they are written with it, VAT 0.
    static QStringList build(const LogoTables& tables, const LogoFaturaKind& kind,
                             const records::TFaturaBaslikRecord& header,
                             const std::vector<records::TFaturaSatirRecord>& lines, bool logoGO2, bool kdvDahil,
                             bool sigara);
};

} // namespace vl::server
