// Pages read on from open cursors, on a real Firebird database: every page
// is what the limited query gives, whichever way a device asks for them (in
// order, abandoned halfway, restarted from an older key, two downloads at
// once); cursors close at their end, when idle, when their place is needed
// and all at once; a cursor reads the database as it opened, and a write
// landing between two pages neither waits for it nor holds it up; a page
// asked for after a moment reads on from no cursor opened before it.

#include "adapters/base/PageCursors.h"
#include "adapters/base/DatabaseError.h"
#include "adapters/base/QtErpConnection.h"
#include "adapters/base/ReadMoments.h"
#include "core/Clock.h"
#include "records/Paging.h"

#include "RecordingConnection.h"
#include "TempFirebird.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vl::server;

namespace {

constexpr int kLimit = 5;
constexpr int kRows = 23;
const QString kCursorText =
    QStringLiteral("SELECT ID AS KARTNO, AMOUNT AS BAKIYE, NAME FROM T WHERE ID > ? ORDER BY ID");
const QString kPageText =
    QStringLiteral("SELECT FIRST 5 ID AS KARTNO, AMOUNT AS BAKIYE, NAME FROM T WHERE ID > ? ORDER BY ID");

// The real connection, counting the cursors it opens.
class CountingConnection : public QtErpConnection {
public:
    using QtErpConnection::QtErpConnection;
    std::unique_ptr<ErpCursor> openCursor(const QString& sql, const QList<qint64>& keys) override
    {
        std::unique_ptr<ErpCursor> cursor = QtErpConnection::openCursor(sql, keys);
        opened += cursor ? 1 : 0;
        return cursor;
    }
    int opened = 0;
};

class FixedTime {
public:
    explicit FixedTime(const QDateTime& at) { move(at); }
    ~FixedTime() { vl::Clock::setInstance(nullptr); }
    FixedTime(const FixedTime&) = delete;
    FixedTime& operator=(const FixedTime&) = delete;
    void move(const QDateTime& at) { vl::Clock::setInstance(std::make_shared<vl::FixedClock>(at)); }
};

qint32 keyAfter(const QueryRows& rows, qint32 key)
{
    for (const QSqlRecord& row : rows)
        key = vl::records::nextPageKey(key, row.value(QStringLiteral("KARTNO")).toInt());
    return key;
}

void expectSameRows(const QueryRows& actual, const QueryRows& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        ASSERT_EQ(actual[i].count(), expected[i].count());
        for (int c = 0; c < actual[i].count(); ++c) {
            EXPECT_EQ(actual[i].fieldName(c), expected[i].fieldName(c));
            EXPECT_EQ(actual[i].value(c), expected[i].value(c));
        }
    }
}

class PageCursorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        firebird.exec(QStringLiteral(
            "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, AMOUNT NUMERIC(15, 4), NAME VARCHAR(40))"));
        // Keys with gaps, so a page's end is no count of rows.
        for (int n = 1; n <= kRows; ++n)
            firebird.exec(QStringLiteral("INSERT INTO T VALUES (%1, %2.25, 'ROW %3')").arg(n * 3).arg(n * 100).arg(n));
        connection.open();
    }

    // One page as a device asks for it, checked against the limited query;
    // returns the key the device asks for next.
    qint32 page(PageCursors& cursors, qint32 key)
    {
        const std::optional<QueryRows> rows = cursors.page(connection, kCursorText, key, kLimit);
        EXPECT_TRUE(rows.has_value());
        if (!rows)
            return key;
        expectSameRows(*rows, connection.queryWithKeys(kPageText, {key}));
        return keyAfter(*rows, key);
    }

    // Pages from key until an empty one; returns the number of pages with rows.
    int rest(PageCursors& cursors, qint32 key)
    {
        int pages = 0;
        for (;;) {
            const qint32 next = page(cursors, key);
            if (next == key)
                return pages;
            key = next;
            ++pages;
        }
    }

    vl::test::TempFirebird firebird;
    CountingConnection connection{ErpDialect::Firebird, {QString(), firebird.path(), QStringLiteral("SYSDBA"), {}}};
};

} // namespace

TEST_F(PageCursorsTest, EveryPageIsWhatTheLimitedQueryGivesHoweverTheDevicesAsk)
{
    PageCursors cursors;
    // Whole: one cursor, closed at its end.
    EXPECT_EQ(rest(cursors, vl::records::kFirstPageKey), 5);
    EXPECT_EQ(connection.opened, 1);
    EXPECT_EQ(cursors.openCount(), 0u);

    // Abandoned after two pages, then a restart from the first key.
    const qint32 first = page(cursors, vl::records::kFirstPageKey);
    const qint32 abandonedAt = page(cursors, first);
    EXPECT_EQ(cursors.openCount(), 1u);
    EXPECT_EQ(rest(cursors, vl::records::kFirstPageKey), 5);
    EXPECT_EQ(connection.opened, 3);
    EXPECT_EQ(cursors.openCount(), 1u);

    // From an older key than the abandoned cursor's: a cursor of its own.
    EXPECT_EQ(rest(cursors, first), 4);
    EXPECT_EQ(connection.opened, 4);
    // The abandoned cursor reads on where it left off.
    EXPECT_EQ(rest(cursors, abandonedAt), 3);
    EXPECT_EQ(connection.opened, 4);
    EXPECT_EQ(cursors.openCount(), 0u);

    // Two devices page by page at the same time.
    qint32 a = vl::records::kFirstPageKey;
    qint32 b = vl::records::kFirstPageKey;
    for (int i = 0; i < 6; ++i) {
        a = page(cursors, a);
        b = page(cursors, b);
    }
    EXPECT_EQ(a, kRows * 3);
    EXPECT_EQ(b, kRows * 3);
    EXPECT_EQ(connection.opened, 6);
    EXPECT_EQ(cursors.openCount(), 0u);

    // Past the last key: an empty page and nothing kept.
    EXPECT_EQ(page(cursors, kRows * 3), kRows * 3);
    EXPECT_EQ(cursors.openCount(), 0u);
}

TEST_F(PageCursorsTest, AFullCacheClosesTheCursorUnusedLongest)
{
    PageCursors cursors(2);
    const qint32 a = page(cursors, vl::records::kFirstPageKey);
    const qint32 b = page(cursors, 20);
    const qint32 c = page(cursors, 40);
    EXPECT_EQ(connection.opened, 3);
    EXPECT_EQ(cursors.openCount(), 2u);
    page(cursors, b);
    page(cursors, c);
    EXPECT_EQ(connection.opened, 3);
    page(cursors, a);
    EXPECT_EQ(connection.opened, 4);
    EXPECT_EQ(cursors.openCount(), 2u);
}

TEST_F(PageCursorsTest, IdleCursorsCloseAndAllCloseAtOnce)
{
    const QDateTime start(QDate(2026, 3, 2), QTime(9, 0));
    FixedTime time(start);
    PageCursors cursors(8, std::chrono::minutes(2));
    const qint32 a = page(cursors, vl::records::kFirstPageKey);
    const qint32 b = page(cursors, 20);
    time.move(start.addSecs(90));
    const qint32 b2 = page(cursors, b);
    time.move(start.addSecs(150));
    cursors.closeIdle();
    EXPECT_EQ(cursors.openCount(), 1u);
    page(cursors, b2);
    EXPECT_EQ(connection.opened, 2);
    page(cursors, a);
    EXPECT_EQ(connection.opened, 3);
    EXPECT_EQ(cursors.openCount(), 2u);
    cursors.closeAll();
    EXPECT_EQ(cursors.openCount(), 0u);
}

TEST_F(PageCursorsTest, AWriteBetweenTwoPagesNeitherWaitsNorShowsInTheOpenDownload)
{
    PageCursors cursors;
    const qint32 first = page(cursors, vl::records::kFirstPageKey);
    ASSERT_EQ(first, 15);
    // An upload on the same connection: a row of the next page changed and
    // a row added after the last, while the cursor is open.
    connection.beginTransaction();
    connection.query(QStringLiteral("UPDATE T SET NAME = 'CHANGED' WHERE ID = 18"));
    connection.query(QStringLiteral("INSERT INTO T VALUES (1000, 1, 'NEW')"));
    // Within the upload's transaction no new cursor opens (its commit would end it)...
    EXPECT_FALSE(cursors.page(connection, kCursorText, 40, kLimit).has_value());
    // ...and the open one reads on past the uncommitted change.
    const std::optional<QueryRows> second = cursors.page(connection, kCursorText, first, kLimit);
    ASSERT_TRUE(second.has_value());
    ASSERT_FALSE(second->empty());
    EXPECT_EQ(second->front().value(QStringLiteral("NAME")).toString(), QStringLiteral("ROW 6"));
    connection.commit();

    // The rest of the open download is the database as it opened.
    qint32 key = keyAfter(*second, first);
    for (;;) {
        const std::optional<QueryRows> rows = cursors.page(connection, kCursorText, key, kLimit);
        ASSERT_TRUE(rows.has_value());
        if (rows->empty())
            break;
        key = keyAfter(*rows, key);
    }
    EXPECT_EQ(key, kRows * 3);
    // The next download sees both.
    EXPECT_EQ(rest(cursors, 15), 4);
    EXPECT_EQ(connection.queryWithKeys(kPageText, {15}).front().value(QStringLiteral("NAME")).toString(),
              QStringLiteral("CHANGED"));
    EXPECT_EQ(connection.queryWithKeys(kPageText, {kRows * 3}).size(), 1u);
}

TEST_F(PageCursorsTest, APageAskedForAfterAMomentReadsOnFromNoCursorOpenedBeforeIt)
{
    PageCursors cursors;
    const quint64 firstAsked = ReadMoments::next();
    const qint32 first = page(cursors, vl::records::kFirstPageKey);
    const quint64 firstShows = cursors.lastShows();
    EXPECT_GT(firstShows, firstAsked);
    // A change committed, then a second device asks for the page at the key
    // where the first device's cursor waits.
    connection.query(QStringLiteral("UPDATE T SET NAME = 'CHANGED' WHERE ID = 18"));
    const quint64 secondAsked = ReadMoments::next();
    const std::optional<QueryRows> second = cursors.page(connection, kCursorText, first, kLimit, secondAsked);
    ASSERT_TRUE(second.has_value() && !second->empty());
    EXPECT_EQ(second->front().value(QStringLiteral("NAME")).toString(), QStringLiteral("CHANGED"));
    EXPECT_GT(cursors.lastShows(), secondAsked);
    EXPECT_EQ(connection.opened, 2);
    {
        SCOPED_TRACE("the older cursor at that key is gone: the first device's page there is read anew");
        EXPECT_EQ(cursors.openCount(), 1u);
        const std::optional<QueryRows> again = cursors.page(connection, kCursorText, first, kLimit, firstAsked);
        ASSERT_TRUE(again.has_value());
        expectSameRows(*again, connection.queryWithKeys(kPageText, {first}));
        EXPECT_EQ(connection.opened, 3) << "the newer cursor has read on past that key";
    }
}

TEST_F(PageCursorsTest, AFailingStatementKeepsNothingAndSqlServerKeepsNoCursor)
{
    PageCursors cursors;
    EXPECT_THROW(cursors.page(connection, QStringLiteral("SELECT NOPE FROM T WHERE ID > ?"), -1, kLimit),
                 DatabaseError);
    EXPECT_EQ(cursors.openCount(), 0u);

    std::vector<QString> log;
    vl::test::RecordingConnection sqlServer(&log);
    sqlServer.open();
    EXPECT_FALSE(cursors.page(sqlServer, kCursorText, -1, kLimit).has_value());
    EXPECT_TRUE(log.empty());
}
