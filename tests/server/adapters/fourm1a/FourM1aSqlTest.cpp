// The values and amounts the 4M1A statements are made of, without a database.

#include "adapters/fourm1a/FourM1aLineAmounts.h"
#include "adapters/fourm1a/FourM1aValues.h"
#include "store/AdapterError.h"

#include <gtest/gtest.h>

#include <limits>

using vl::server::AdapterError;
using vl::server::FourM1aLineAmounts;
using vl::server::FourM1aValues;

namespace {

// The date and UTC are fixed, so the expected texts below do not depend on the clock or time zone
// of the machine.
QDateTime at(int h, int m, int s, int ms)
{
    return QDateTime(QDate(2024, 3, 5), QTime(h, m, s, ms), Qt::UTC);
}

} // namespace

TEST(FourM1aValues, TimeTextPutsTheMillisecondsAfterTheMinute)
{
    // The 30 seconds are left out and the milliseconds stand in their place, padded to two digits
    // but not cut: 7 gives "07", 237 gives "237".
    EXPECT_EQ(FourM1aValues::timeText(at(9, 5, 30, 7)), QStringLiteral("09:05:07"));
    EXPECT_EQ(FourM1aValues::timeText(at(9, 5, 30, 237)), QStringLiteral("09:05:237"));
    EXPECT_EQ(FourM1aValues::timeText(at(23, 59, 59, 0)), QStringLiteral("23:59:00"));
    // A null time has no text to write, so it must throw rather than put an empty value into a
    // statement.
    EXPECT_THROW(FourM1aValues::timeText(QDateTime()), AdapterError);
}

TEST(FourM1aValues, NumbersAndTextsAsStatementsWriteThem)
{
    EXPECT_EQ(FourM1aValues::amount(18), QStringLiteral("18.0000"));
    // Rounded to four decimals this is zero, and the minus sign must go with it: "0.0000", not
    // "-0.0000".
    EXPECT_EQ(FourM1aValues::amount(-0.00001), QStringLiteral("0.0000"));
    EXPECT_EQ(FourM1aValues::number(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(FourM1aValues::number(3), QStringLiteral("3"));
    EXPECT_EQ(FourM1aValues::date(at(9, 5, 0, 0)), QStringLiteral("'2024-03-05'"));
    // The 41 seconds are cut off, not rounded up to 09:06.
    EXPECT_EQ(FourM1aValues::minute(at(9, 5, 41, 0)), QStringLiteral("'2024-03-05 09:05'"));
    EXPECT_EQ(FourM1aValues::text(QStringLiteral("O'Neil")), QStringLiteral("'O''Neil'"));
    EXPECT_THROW(FourM1aValues::amount(std::numeric_limits<double>::quiet_NaN()), AdapterError);
    EXPECT_THROW(FourM1aValues::number(std::numeric_limits<double>::infinity()), AdapterError);
}

TEST(FourM1aLineAmounts, DiscountsApplyInTurn)
{
    struct Case {
        const char* name;
        double fiyati;
        double iskonto[4];
        double miktari;
        double alt1;
        double alt2;
        double net, d, p3, p2, p3PerUnit, p2PerUnit;
    };
    // First row traced: 100 less 50 percent is 50, less 10 percent is 45 (net), so d is 55. Two
    // units make p3 90, and the footer's 10 percent leaves p2 81, or 40.5 a unit. In the last row
    // the quantity is 0, so the unit prices 80 and 72 cannot come from dividing a line total by
    // it.
    const Case cases[] = {
        {"50 then 10 percent, footer 10", 100, {50, 10, 0, 0}, 2, 10, 0, 45, 55, 90, 81, 45, 40.5},
        {"no discounts", 12.5, {0, 0, 0, 0}, 4, 0, 0, 12.5, 0, 50, 50, 12.5, 12.5},
        {"all four and both footers", 200, {10, 10, 10, 10}, 1, 50, 50, 131.22, 68.78, 131.22, 32.805, 131.22, 32.805},
        {"quantity 0 keeps its unit prices", 100, {20, 0, 0, 0}, 0, 10, 0, 80, 20, 0, 0, 80, 72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto a = FourM1aLineAmounts::of(c.fiyati, c.iskonto, c.miktari, c.alt1, c.alt2);
        EXPECT_NEAR(a.net, c.net, 1e-9);
        EXPECT_NEAR(a.d, c.d, 1e-9);
        EXPECT_NEAR(a.p3, c.p3, 1e-9);
        EXPECT_NEAR(a.p2, c.p2, 1e-9);
        EXPECT_NEAR(a.p3PerUnit, c.p3PerUnit, 1e-9);
        EXPECT_NEAR(a.p2PerUnit, c.p2PerUnit, 1e-9);
    }
    // The rate comes first, then the base: 18 percent of 90.
    EXPECT_DOUBLE_EQ(FourM1aLineAmounts::vat(18, 90), 16.2);
}
