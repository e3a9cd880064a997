#pragma once

// The detailed statement of a customer: one row per ledger entry of the
// period, each line of its document a row of its own, with VEGA's own
// reckoning of a line's share of the entry (special consumption and
// communication taxes, expenses and discounts, the document's VAT discount
// and the producer deductions of a purchase from a producer). Pure.

#include "vega/VegaTables.h"

#include <QString>

namespace vl::server {

class VegaDetayEkstreSql {
public:
    explicit VegaDetayEkstreSql(VegaTables tables);

    QString statement(qint32 cariId) const;

    enum class Side { Alacak, Borc };
    // The amount of one side of a row: 0 for a side without amount, the
    // line's share for a priced line row, else the entry's amount rounded
    // by VEGA (DBO.ROUNDYTL).
    static QString amount(Side side);

private:
    // The line's share of the entry's side (a priced line row).
    static QString lineValue(Side side);

    VegaTables m_tables;
};

} // namespace vl::server
