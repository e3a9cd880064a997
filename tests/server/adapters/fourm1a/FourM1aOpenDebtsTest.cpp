// Each customer's open debt by due date: credits pay the oldest debits
// first, a debit paid in part keeps its rest, debits of one day are summed,
// and nothing under a cent is left open.

#include "adapters/fourm1a/FourM1aOpenDebts.h"
#include "records/DayNumber.h"

#include <gtest/gtest.h>

using namespace vl::server;

TEST(FourM1aOpenDebts, CreditsPayTheOldestDebtsFirst)
{
    const QDate d1(2026, 1, 10);
    const QDate d2(2026, 2, 10);
    const QDate d3(2026, 3, 10);
    const std::vector<DueDebit> debits{{7, d3, 300}, {7, d1, 100}, {7, d2, 200},   {7, d2, 50},
                                       {8, d1, 80},  {9, d1, 10},  {9, d2, 20.004}};
    const QHash<qint32, double> credits{{7, 180}, {9, 30}, {12, 999}};
    const auto open = FourM1aOpenDebts::byDueDate(debits, credits);

    struct Expected {
        qint32 cari;
        QDate vade;
        double borc;
    };
    // 7: 100 paid, 80 of 250 paid; 8: no credits; 9: paid to a fraction of a cent.
    const Expected expected[] = {{7, d2, 170}, {7, d3, 300}, {8, d1, 80}};
    ASSERT_EQ(open.size(), std::size(expected));
    for (std::size_t i = 0; i < open.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(open[i].CARIID, expected[i].cari);
        EXPECT_EQ(open[i].VADE, vl::records::toDayNumber(expected[i].vade));
        EXPECT_DOUBLE_EQ(open[i].BORC, expected[i].borc);
    }
    EXPECT_TRUE(FourM1aOpenDebts::byDueDate({}, credits).empty());
}
