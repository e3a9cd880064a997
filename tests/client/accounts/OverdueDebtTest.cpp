// The overdue-debt rule as pure functions of the rows and a given today.

#include "client/accounts/OverdueDebt.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vl::client;

namespace {

const QDate kToday(2024, 6, 3);

struct OverdueCase {
    const char* name;
    int days;
    QList<DebitRow> debits;
    double credits;
    double balance;
    double expected;
};

TEST(OverdueDebt, AmountDueBeforeASale)
{
    // The first case is 1000 x (45 - 30) / 30 = 500. Credits come off that result, not off the
    // debt: 500 - 200 = 300. 666.68 gives 333.34, rounded up to 334. In the weighted case, 500 at
    // 60 days and 500 at 0 average 30 days, which is still within the limit.
    const OverdueCase cases[] = {
        {"30 days, 1000 due 45 days ago", 30, {{kToday.addDays(-45), 1000}}, 0, 5000, 500},
        {"credits of 200 come off", 30, {{kToday.addDays(-45), 1000}}, 200, 5000, 300},
        {"capped by the balance", 30, {{kToday.addDays(-45), 1000}}, 0, 250, 250},
        {"a part of a lira rounds up", 30, {{kToday.addDays(-45), 666.68}}, 0, 5000, 334},
        {"average before 2000 is not overdue", 30, {{QDate(1999, 12, 1), 1000}}, 0, 5000, 0},
        {"balance 0", 30, {{kToday.addDays(-45), 1000}}, 0, 0, 0},
        {"no debit rows", 30, {}, 200, 5000, 0},
        {"within the allowed days", 30, {{kToday.addDays(-10), 1000}}, 0, 5000, 0},
        {"amount-weighted average", 30, {{kToday.addDays(-60), 500}, {kToday, 500}}, 0, 5000, 0},
        {"0 days: an old debt is due whole", 0, {{kToday.addDays(-10), 300}}, 0, 700, 700},
        {"0 days: a debt due today is not", 0, {{kToday, 300}}, 0, 700, 0},
        {"negative days as 0", -5, {{kToday.addDays(-1), 300}}, 50, 120, 120},
    };
    for (const OverdueCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double due = OdenmesiGereken(VadesiGecenBorc(c.debits, c.credits, c.days, kToday), c.balance);
        // With 0 days allowed and a debt of today, the same formula would be 0 / 0, so this case
        // must be caught before dividing.
        EXPECT_FALSE(std::isnan(due));
        EXPECT_DOUBLE_EQ(due, c.expected);
    }
}

TEST(OverdueDebt, PaymentForOverdueDaysAndSuffix)
{
    EXPECT_DOUBLE_EQ(PaymentForOverdueDays(30, 1000, kToday.addDays(-45), kToday), 500);
    EXPECT_DOUBLE_EQ(PaymentForOverdueDays(30, 1000, QDate(1999, 12, 31), kToday), 0);
    // Any lateness over 0 allowed days is infinite here; the cap by the balance turns it into a
    // finite amount, 700 in the table above.
    EXPECT_TRUE(std::isinf(PaymentForOverdueDays(0, 1000, kToday.addDays(-1), kToday)));
    EXPECT_EQ(BalanceDueSuffix(1234.5), QStringLiteral("/ 1,234.50"));
    EXPECT_EQ(BalanceDueSuffix(0), QString());
}

} // namespace
