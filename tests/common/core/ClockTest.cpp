/*
 * Pins the clock to a set moment, then checks that a null instance brings back system time, within
 * five seconds.
 */
#include "core/Clock.h"

#include <gtest/gtest.h>

using vl::Clock;

TEST(Clock, TestsFixTheTimeAndRestoreIt)
{
    const QDateTime at(QDate(2024, 3, 5), QTime(14, 7, 9));
    Clock::setInstance(std::make_shared<vl::FixedClock>(at));
    EXPECT_EQ(Clock::now(), at);
    EXPECT_EQ(Clock::today(), QDate(2024, 3, 5));
    Clock::setInstance(nullptr);
    EXPECT_LE(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())), 5);
}
