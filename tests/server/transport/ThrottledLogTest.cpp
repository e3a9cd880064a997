// A throttled log line: the first occurrence at once, the rest counted and
// reported when the interval is over or when the log ends, so the counts of
// its lines add up to the occurrences; a quiet interval ends the throttling.

#include "transport/ThrottledLog.h"

#include "ThrottledLines.h"

#include "core/ServerLog.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using vl::server::ThrottledLog;
using namespace std::chrono_literals;

namespace {

class ThrottledLogTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    vl::ServerLog log{dir.filePath(QStringLiteral("vlServer.log"))};

    QStringList lines() const
    {
        QFile f(log.filePath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    static void refuse(ThrottledLog& throttled, int peer)
    {
        throttled.warning([peer] { return QStringLiteral("peer %1 refused").arg(peer); });
    }

    // Runs the event loop for about ms milliseconds, or until the log has
    // count lines.
    void serve(int ms, qsizetype count = -1) const
    {
        for (int waited = 0; waited < ms && lines().size() != count; waited += 5) {
            QThread::msleep(5);
            QCoreApplication::processEvents();
        }
    }
};

} // namespace

TEST_F(ThrottledLogTest, AFloodLeavesOneLineAtOnceAndItsCountWhenTheIntervalIsOver)
{
    ThrottledLog throttled(log, 50ms);
    // The timer runs only in the event loop, so these all fall in one interval.
    for (int i = 1; i <= 600; ++i)
        refuse(throttled, i);
    ASSERT_EQ(lines().size(), 1);
    EXPECT_TRUE(lines().back().endsWith(QStringLiteral("peer 1 refused — 1 refused since the last report")));

    serve(10000, 2);
    ASSERT_EQ(lines().size(), 2) << "the rest is reported without another occurrence";
    EXPECT_TRUE(
        lines().back().endsWith(QStringLiteral("peer 600 refused — the last of 599 refused since the last report")))
        << "with the text of the last occurrence, named as the last";

    // A quiet interval writes nothing, and ends the throttling.
    serve(200);
    ASSERT_EQ(lines().size(), 2) << "nothing to report, no line";
    refuse(throttled, 601);
    ASSERT_EQ(lines().size(), 3) << "logged at once after a quiet interval";
    EXPECT_EQ(vl::test::refusalsReported(lines(), QString()), 601);
}

TEST_F(ThrottledLogTest, WhatIsStillCountedIsLoggedWhenTheLogEnds)
{
    {
        ThrottledLog throttled(log, std::chrono::hours(1));
        for (int i = 1; i <= 3; ++i)
            refuse(throttled, i);
        ASSERT_EQ(lines().size(), 1);
    }
    ASSERT_EQ(lines().size(), 2);
    EXPECT_TRUE(
        lines().back().endsWith(QStringLiteral("peer 3 refused — the last of 2 refused since the last report")));
    {
        ThrottledLog quiet(log, std::chrono::hours(1));
        refuse(quiet, 4);
    }
    EXPECT_EQ(lines().size(), 3) << "one occurrence, one line";
}
