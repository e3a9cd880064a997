// Statements run page after page with other keys: the keys take the place of
// the markers outside quoted texts and names only, and on a real Firebird
// database every page of a keyed statement carries the same rows and columns
// as the same text run whole, the first page and the later ones alike.

#include "adapters/base/QtErpConnection.h"
#include "store/AdapterError.h"

#include "TempFirebird.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vl::server;

TEST(KeyedQueries, KeysReplaceTheMarkersOutsideQuotesOnly)
{
    struct Case {
        const char* sql;
        QList<qint64> keys;
        const char* expected;
    };
    // Keys fill the markers from left to right. 3000000000 is above the 32-bit range, so a key
    // narrowed on the way would show as another number. In 'it''s ?' the doubled quote must leave
    // the scan inside the text: its ? stays and 7 goes to the marker after it.
    const Case cases[] = {
        {"SELECT * FROM T WHERE ID > ?", {-1}, "SELECT * FROM T WHERE ID > -1"},
        {"SELECT ? FROM T WHERE A > ? AND B < ?",
         {1, 22, 3000000000},
         "SELECT 1 FROM T WHERE A > 22 AND B < 3000000000"},
        {"SELECT * FROM T WHERE N LIKE '%?%' AND ID > ?", {7}, "SELECT * FROM T WHERE N LIKE '%?%' AND ID > 7"},
        {"SELECT * FROM T WHERE N = 'it''s ?' AND ID > ?", {7}, "SELECT * FROM T WHERE N = 'it''s ?' AND ID > 7"},
        {"SELECT \"A?\" FROM T WHERE ID > ?", {5}, "SELECT \"A?\" FROM T WHERE ID > 5"},
        {"SELECT 1 FROM T", {}, "SELECT 1 FROM T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(ErpConnection::withKeys(QString::fromUtf8(c.sql), c.keys), QString::fromUtf8(c.expected));
    }
    // One key for two markers, two keys for one, and one key for a statement whose only ? is
    // quoted, which counts as no marker. The expected text is left empty because this loop only
    // checks for the throw.
    const Case unpaired[] = {
        {"SELECT * FROM T WHERE ID > ? AND ID < ?", {1}, ""},
        {"SELECT * FROM T WHERE ID > ?", {1, 2}, ""},
        {"SELECT * FROM T WHERE N = '?'", {1}, ""},
    };
    for (const Case& c : unpaired) {
        SCOPED_TRACE(c.sql);
        EXPECT_THROW(ErpConnection::withKeys(QString::fromUtf8(c.sql), c.keys), AdapterError);
    }
}

TEST(KeyedQueries, EveryPageOfAKeyedStatementIsWhatItsTextGives)
{
    vl::test::TempFirebird firebird;
    firebird.exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, AMOUNT NUMERIC(15, 4), "
                                 "NAME VARCHAR(40))"));
    for (int id = 1; id <= 10; ++id)
        firebird.exec(QStringLiteral("INSERT INTO T VALUES (%1, %2.25, 'ROW %1')").arg(id).arg(id * 100));
    // Declared after firebird, so it is destroyed first and lets go of the database file before
    // the file's owner goes.
    QtErpConnection connection(ErpDialect::Firebird, {QString(), firebird.path(), QStringLiteral("SYSDBA"), {}});
    connection.open();
    const QString page =
        QStringLiteral("SELECT FIRST 4 ID AS KARTNO, AMOUNT AS BAKIYE, NAME FROM T WHERE ID > ? ORDER BY ID");
    // The keys jump about on purpose: a full page, the next, a short one (9 and 10), an empty one,
    // then back to the start, so a run after an empty result is covered too.
    for (qint64 key : {-1, 4, 8, 10, 0}) {
        SCOPED_TRACE(key);
        const QueryRows keyed = connection.queryWithKeys(page, {key});
        const QueryRows plain = connection.query(ErpConnection::withKeys(page, {key}));
        ASSERT_EQ(keyed.size(), plain.size());
        // Key 8 leaves 10 - 8 = 2 rows, key 10 none, and key -1 gives 11, cut to the page's 4.
        EXPECT_EQ(keyed.size(), std::size_t(std::clamp<qint64>(10 - key, 0, 4)));
        for (std::size_t i = 0; i < keyed.size(); ++i) {
            ASSERT_EQ(keyed[i].count(), 3);
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(keyed[i].fieldName(c), plain[i].fieldName(c));
                EXPECT_EQ(keyed[i].value(c), plain[i].value(c));
            }
        }
    }
    // The same text runs again after a close and reopen, so nothing kept from the first connection
    // may be relied on. Key 2 gives IDs 3 to 6.
    const QueryRows reopened = [&] {
        connection.close();
        connection.open();
        return connection.queryWithKeys(page, {2});
    }();
    ASSERT_EQ(reopened.size(), 4u);
    EXPECT_EQ(reopened[0].value(QStringLiteral("KARTNO")).toInt(), 3);
    EXPECT_DOUBLE_EQ(reopened[0].value(QStringLiteral("BAKIYE")).toDouble(), 300.25);
}
