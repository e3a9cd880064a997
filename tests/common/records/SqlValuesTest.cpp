/*
 * Checks how numbers and texts are turned into SQL text: doubles with a point and four decimals
 * whatever the locale, integers over their full 32-bit range, and UTF-8 text unchanged. NaN and
 * infinities throw WireError instead of producing text.
 */
#include "records/SqlValues.h"
#include "records/WireError.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <limits>

using namespace vl::records;

TEST(SqlValues, FloatSqlStrIgnoresTheProcessLocale)
{
    // A Turkish process writes ',' decimals and '.' grouping; SQL text must not.
    std::setlocale(LC_ALL, "tr_TR.UTF-8");
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    struct Case {
        double value;
        const char* text;
    };
    // Negative zero loses its sign, and 0.00004 rounds to zero at four decimals.
    const Case cases[] = {
        {12.5, "12.5000"},
        {-0.25, "-0.2500"},
        {0.0, "0.0000"},
        {-0.0, "0.0000"},
        {1234567.891, "1234567.8910"},
        {0.00004, "0.0000"},
        {19.99, "19.9900"},
        {1e15, "1000000000000000.0000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatSqlStr(c.value), QString::fromLatin1(c.text)) << c.value;
    // Both locales are global to the process, so they are put back for later tests.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, "C");
}

TEST(SqlValues, NonFiniteNumbersNeverReachSql)
{
    for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()})
        EXPECT_THROW(FloatSqlStr(v), WireError);
}

TEST(SqlValues, IntegersAndUtf8RoundTrip)
{
    // Written as a subtraction because 2147483648 does not fit an int before the minus is applied.
    EXPECT_EQ(IntSqlStr(-2147483647 - 1), QStringLiteral("-2147483648"));
    EXPECT_EQ(IntSqlStr(42), QStringLiteral("42"));
    const QString turkish = QStringLiteral("Çağrı İşçi ğüşöç");
    EXPECT_EQ(Utf8AsText(turkish), turkish);
}
