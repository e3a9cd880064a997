/*
 * Spends each customer's credit on that customer's debits, earliest due date first, and returns
 * what is still owed per due date.
 */
#include "FourM1aOpenDebts.h"

#include "records/DayNumber.h"

#include <algorithm>

namespace vl::server {

namespace {

// Below half a cent nothing is owed: amounts are NUMERIC(18, 4).
constexpr double kNothingOpen = 0.005;

} // namespace

std::vector<records::TBorcVadesiRecord> FourM1aOpenDebts::byDueDate(std::vector<DueDebit> debits,
                                                                    const QHash<qint32, double>& credits)
{
    // Both the credit reset and the merging below rely on this order.
    std::sort(debits.begin(), debits.end(), [](const DueDebit& a, const DueDebit& b) {
        return a.cariId != b.cariId ? a.cariId < b.cariId : a.vade < b.vade;
    });
    std::vector<records::TBorcVadesiRecord> open;
    qint32 cari = 0;
    double unspent = 0;
    for (std::size_t i = 0; i < debits.size(); ++i) {
        const DueDebit& d = debits[i];
        // The index test is needed because a first customer with id 0 would otherwise match the
        // initial cari and never load a credit.
        if (i == 0 || d.cariId != cari) {
            cari = d.cariId;
            unspent = credits.value(cari, 0.0);
        }
        // With debits 100 and 50 and a credit of 120, the first is fully paid and the second keeps
        // 30.
        double left = d.borc;
        if (unspent > 0) {
            const double paid = std::min(unspent, left);
            left -= paid;
            unspent -= paid;
        }
        if (left < kNothingOpen)
            continue;
        if (!open.empty() && open.back().CARIID == cari && open.back().VADE == records::toDayNumber(d.vade)) {
            open.back().BORC += left;
            continue;
        }
        auto rec = records::zeroed<records::TBorcVadesiRecord>();
        rec.CARIID = cari;
        rec.VADE = records::toDayNumber(d.vade);
        rec.BORC = left;
        open.push_back(rec);
    }
    return open;
}

} // namespace vl::server
