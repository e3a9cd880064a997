/*
 * Checks the conversion between a QDateTime and a double that counts days from 30 December 1899,
 * with the time of day as the fraction. The tests go through toDayNumber() and fromDayNumber() in
 * both directions, then through DateTimeSqlStr(), which must throw WireError where the number is
 * no date.
 */
#include "records/DayNumber.h"
#include "records/SqlValues.h"
#include "records/WireError.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

using namespace vl::records;

TEST(DayNumber, KnownDatesAndTimes)
{
    struct Case {
        QDateTime wall;
        double day;
    };
    // Before day zero the fraction still runs forward from midnight: -1.25 is day -1, the 29th,
    // plus a quarter of a day, so 06:00.
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC), 0.0},
        {QDateTime(QDate(1899, 12, 31), QTime(12, 0), Qt::UTC), 1.5},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC), -1.25},
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC), 45356.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall.toString(Qt::ISODateWithMs).toStdString());
        EXPECT_DOUBLE_EQ(toDayNumber(c.wall), c.day);
        EXPECT_EQ(fromDayNumber(c.day), c.wall);
    }
}

TEST(DayNumber, LastMillisecondOfTheDayStaysOnItsDay)
{
    const QDateTime wall(QDate(2024, 12, 31), QTime(23, 59, 59, 999), Qt::UTC);
    const double d = toDayNumber(wall);
    EXPECT_EQ(fromDayNumber(d), wall);
    // The SQL text drops the milliseconds instead of rounding them, which would move it into the
    // next year.
    EXPECT_EQ(DateTimeSqlStr(d), QStringLiteral("'2024-12-31 23:59:59'"));
}

TEST(DayNumber, FractionRoundingToMidnightRollsOverToTheNextDay)
{
    // This is 0.2 ms before midnight. Rounded to whole milliseconds it makes a full 86,400,000,
    // which is no time of day, so it has to carry into day 45001.
    const double almostMidnight = 45000.0 + (86'400'000.0 - 0.2) / 86'400'000.0;
    const QDateTime dt = fromDayNumber(almostMidnight);
    EXPECT_EQ(dt.date(), QDate(1899, 12, 30).addDays(45001));
    EXPECT_EQ(dt.time(), QTime(0, 0));
}

TEST(DayNumber, WallClockRoundTripsWithoutTimeZoneDrift)
{
    // A local time on a daylight-saving change day must come back as the
    // same wall-clock time whatever zone the process runs in.
    const char* old = std::getenv("TZ");
    // Copied because setenv() may invalidate the buffer that getenv() returned.
    const std::string saved = old ? old : "";
    setenv("TZ", "America/New_York", 1);
    tzset();
    const QDateTime local(QDate(2024, 3, 10), QTime(1, 30), Qt::LocalTime);
    const QDateTime back = fromDayNumber(toDayNumber(local));
    EXPECT_EQ(back.date(), local.date());
    EXPECT_EQ(back.time(), local.time());
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(DayNumber, SqlTextOfDayZeroAndNonFiniteValues)
{
    EXPECT_EQ(DateTimeSqlStr(0.0), QStringLiteral("'1899-12-30 00:00:00'"));
    EXPECT_THROW(DateTimeSqlStr(std::numeric_limits<double>::quiet_NaN()), WireError);
}

// Dates arrive as Doubles from devices and servers: a number outside the
// calendar is no date, never a wrapped or undefined one.
TEST(DayNumber, OnlyTheYearsOneToNineThousandNineHundredNinetyNineAreDates)
{
    struct Case {
        double day;
        QDateTime wall; // invalid: no date
    };
    // -693593.5 is smaller than the number of the first day and yet is noon on that day, so a
    // plain lower bound of -693593 would wrongly refuse it. The first refused whole number is
    // -693594.
    const Case cases[] = {
        {-693593.0, QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC)},
        {-693593.5, QDateTime(QDate(1, 1, 1), QTime(12, 0), Qt::UTC)},
        {2958465.5, QDateTime(QDate(9999, 12, 31), QTime(12, 0), Qt::UTC)},
        {-693594.0, QDateTime()},
        {2958466.0, QDateTime()},
        {1e300, QDateTime()},
        {-1e300, QDateTime()},
        {std::numeric_limits<double>::infinity(), QDateTime()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(fromDayNumber(c.day), c.wall);
        if (c.wall.isValid())
            EXPECT_NO_THROW(DateTimeSqlStr(c.day));
        else
            EXPECT_THROW(DateTimeSqlStr(c.day), WireError);
    }
}
