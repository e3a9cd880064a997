// The paged downloads of 4M1A read from open cursors, on the generated back
// office: for every paged kind each page is what the kind's limited page
// query gives, for a whole download, one abandoned halfway and a restart
// from an older key.

#include "FourM1aTestServer.h"

#include "adapters/base/PageCursors.h"
#include "adapters/base/QtErpConnection.h"
#include "adapters/fourm1a/FourM1aDownloadSql.h"
#include "records/Paging.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <vector>

using namespace vl::server;

namespace {

constexpr int kLimit = 7;

qint32 keyAfter(const QueryRows& rows, qint32 key)
{
    for (const QSqlRecord& row : rows)
        key = vl::records::nextPageKey(key, row.value(QStringLiteral("KARTNO")).toInt());
    return key;
}

struct CursorKind {
    const char* name;
    QString rows; // the cursor's statement
    QString page; // the limited query of one page
};

class Pager {
public:
    Pager(QtErpConnection& connection, const CursorKind& kind)
        : m_connection(connection)
        , m_kind(kind)
    {
    }

    // One page from the cursors, checked against the limited query; the
    // key asked for next.
    qint32 page(qint32 key)
    {
        SCOPED_TRACE(key);
        const std::optional<QueryRows> rows = m_cursors.page(m_connection, m_kind.rows, key, kLimit);
        EXPECT_TRUE(rows.has_value());
        if (!rows)
            return key;
        const QueryRows expected = m_connection.queryWithKeys(m_kind.page, {key});
        EXPECT_EQ(rows->size(), expected.size());
        for (std::size_t i = 0; i < std::min(rows->size(), expected.size()); ++i) {
            EXPECT_EQ((*rows)[i].count(), expected[i].count());
            for (int c = 0; c < std::min((*rows)[i].count(), expected[i].count()); ++c) {
                EXPECT_EQ((*rows)[i].fieldName(c), expected[i].fieldName(c));
                EXPECT_EQ((*rows)[i].value(c), expected[i].value(c)) << expected[i].fieldName(c).toStdString();
            }
        }
        return keyAfter(*rows, key);
    }

    // The keys asked for, from key until the empty page.
    std::vector<qint32> rest(qint32 key)
    {
        std::vector<qint32> keys{key};
        for (qint32 next = page(key); next != keys.back(); next = page(next))
            keys.push_back(next);
        return keys;
    }

    std::size_t openCount() const { return m_cursors.openCount(); }

private:
    QtErpConnection& m_connection;
    const CursorKind& m_kind;
    PageCursors m_cursors;
};

} // namespace

TEST(FourM1aPageCursors, EveryPagedKindGivesThePagesOfItsLimitedQuery)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("4m1a.fdb"));
    vl::test::FourM1aTestServer::copyGenerated(path);
    QtErpConnection connection(ErpDialect::Firebird, {QString(), path, QStringLiteral("SYSDBA"), {}});
    connection.open();
    const FourM1aFilters none;
    const CursorKind kinds[] = {
        {"customers", FourM1aDownloadSql::cariRows(none), FourM1aDownloadSql::cariPage(kLimit, none)},
        {"stock cards", FourM1aDownloadSql::stokRows(none), FourM1aDownloadSql::stokPage(kLimit, none)},
        {"units", FourM1aDownloadSql::birimRows(none), FourM1aDownloadSql::birimPage(kLimit, none)},
    };
    for (const CursorKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Pager pager(connection, kind);
        const std::vector<qint32> keys = pager.rest(vl::records::kFirstPageKey);
        ASSERT_GE(keys.size(), 4u);
        EXPECT_EQ(pager.openCount(), 0u);

        // Abandoned after two pages, then restarted from the key of its second.
        pager.page(pager.page(vl::records::kFirstPageKey));
        EXPECT_EQ(pager.openCount(), 1u);
        EXPECT_EQ(pager.rest(keys[1]), std::vector<qint32>(keys.begin() + 1, keys.end()));
        EXPECT_EQ(pager.openCount(), 1u);
    }
}
