/*
 * Collects packed pages in memory and writes them all in replaceRows(), which drops the table's
 * indexes, empties it, inserts the pages in arrival order and rebuilds the indexes before
 * committing.
 */
#include "client/core/download/StagedPages.h"

#include "client/core/db/DbTransaction.h"
#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/core/download/RowWriter.h"

namespace vl::client {

namespace {

// Quotes an identifier for SQL, doubling quotes inside it: a"b becomes "a""b".
QString quotedName(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

StagedPages::StagedPages(TvlDM& dm, const RowWriter& writer)
    : m_dm(dm)
    , m_writer(writer)
{
}

void StagedPages::append(PackedRows rows)
{
    if (!rows.isEmpty())
        m_pages.push_back(std::move(rows));
}

void StagedPages::replaceRows()
{
    DbTransaction transaction(m_dm);
    // The indexes as the file has them (those of UNIQUE constraints have no statement and stay).
    Query indexes;
    m_dm.openQ(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = :TABLE "
                              "AND sql IS NOT NULL ORDER BY rowid"),
               &indexes, {{QStringLiteral("TABLE"), m_writer.table()}});
    for (indexes.first(); !indexes.eof(); indexes.next())
        m_dm.ExecQ(QStringLiteral("DROP INDEX %1").arg(quotedName(indexes.value(QStringLiteral("name")).toString())),
                   false);
    m_dm.ExecQ(QStringLiteral("DELETE FROM %1").arg(m_writer.table()), false);
    const QString insert = m_writer.insertSql();
    for (const PackedRows& page : m_pages)
        m_dm.ExecBatch(insert, page);
    // This second walk over the result comes after the indexes have left sqlite_master, so the
    // query must still hold their statements.
    for (indexes.first(); !indexes.eof(); indexes.next())
        m_dm.ExecQ(indexes.value(QStringLiteral("sql")).toString(), false);
    transaction.commit();
    // Cleared only after the commit, so the pages are still there if a statement throws.
    m_pages.clear();
}

} // namespace vl::client
