/*
 * Checks the server log's line format, its appending across instances and its behaviour under
 * concurrent writers. The fixture pins the shared clock, so the time in each line is known in
 * advance, and gives each test its own temporary directory. The file tests write through a log,
 * then read the file back as lines.
 */
#include "core/ServerLog.h"

#include "core/Clock.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <thread>
#include <vector>

using vl::ServerLog;

namespace {

QStringList linesOf(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // A file that isn't empty must end in CRLF, so a last entry cut short fails here; the split
    // then drops the empty piece after it.
    EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n"));
    return QString::fromUtf8(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

class ServerLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vl::Clock::setInstance(std::make_shared<vl::FixedClock>(QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7))));
    }
    // The clock is shared by the whole process, so without this later tests would still see the
    // pinned time.
    void TearDown() override { vl::Clock::setInstance(nullptr); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(ServerLogTest, LineFormatWithSeverityAndTimeTitle)
{
    const QDateTime at(QDate(2024, 3, 9), QTime(14, 5, 7));
    EXPECT_EQ(ServerLog::formatLine(at, ServerLog::Severity::Information, QStringLiteral("Server Başladı")),
              QStringLiteral("[09.03.2024 14:05:07]Information>09.03.2024 14:05:07>Server Başladı"));
    // A '>' in the message is kept as it is, so only the first two separate fields.
    EXPECT_EQ(ServerLog::formatLine(at, ServerLog::Severity::Warning, QStringLiteral("a>b")),
              QStringLiteral("[09.03.2024 14:05:07]Warning>09.03.2024 14:05:07>a>b"));
    EXPECT_EQ(ServerLog::formatLine(at, ServerLog::Severity::Error, QStringLiteral("x")),
              QStringLiteral("[09.03.2024 14:05:07]Error>09.03.2024 14:05:07>x"));
}

TEST_F(ServerLogTest, AppendsToEarlierRunsAndKeepsOneLinePerEntry)
{
    const QString path = dir.filePath(QStringLiteral("vlServer.log"));
    {
        // The scope destroys the first log before the second opens the same path, as a restart
        // would.
        ServerLog first(path);
        first.add(QStringLiteral("Server Başladı"));
    }
    ServerLog second(path);
    second.error(QStringLiteral("two\r\nlines\tand a tab"));
    second.add(QStringLiteral("Server Durduruldu"));

    const QStringList lines = linesOf(path);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(">Server Başladı")));
    // CR, LF and tab each become one space, hence the two spaces after "two".
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(">two  lines and a tab")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("]Error>")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(">Server Durduruldu")));
}

TEST_F(ServerLogTest, ConcurrentWritersNeverMixLines)
{
    const QString path = dir.filePath(QStringLiteral("vlServer.log"));
    ServerLog log(path);
    QStringList echoed;
    std::mutex echoLock;
    log.setEcho([&](const QString& line) {
        // The echo can run on several writer threads at once, and QStringList has no locking of
        // its own.
        std::lock_guard guard(echoLock);
        echoed.append(line);
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < 8; ++t)
        writers.emplace_back([&log, t] {
            for (int i = 0; i < 100; ++i)
                log.add(QStringLiteral("writer %1 entry %2").arg(t).arg(i));
        });
    // Joining first lets the file and the echoed list be read without the lock.
    for (auto& w : writers)
        w.join();

    const QStringList lines = linesOf(path);
    // 8 writers of 100 entries each give 800 lines; a lost or split entry changes the count.
    ASSERT_EQ(lines.size(), 800);
    for (const QString& line : lines)
        EXPECT_TRUE(line.startsWith(QStringLiteral("[09.03.2024 14:05:07]Information>09.03.2024 14:05:07>writer ")))
            << line.toStdString();
    EXPECT_EQ(echoed.size(), 800);
}
