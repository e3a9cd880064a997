#pragma once

// Each customer's open debt by due date, as 4M1A holds it: its movements
// carry debits with a due date but no record of which credit paid which
// debit, so a customer's credits pay its oldest debits first, and what is
// left of each due date is open. Pure and thread-safe.

#include "records/RecordLayouts.h"

#include <QDate>
#include <QHash>

#include <vector>

namespace vl::server {

struct DueDebit {
    qint32 cariId = 0;
    QDate vade;
    double borc = 0;
};

class FourM1aOpenDebts {
public:
    // debits: in any order, several per customer and day allowed; credits:
    // each customer's credit total. One record per customer and due date
    // still open by at least a cent, by customer and then due date.
    static std::vector<records::TBorcVadesiRecord> byDueDate(std::vector<DueDebit> debits,
                                                             const QHash<qint32, double>& credits);
};

} // namespace vl::server
