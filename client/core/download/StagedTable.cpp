/*
 * Stages rows in a temporary table that the constructor creates, append() fills and finish()
 * consumes. finish() runs the caller's statements and drops the table in the same transaction.
 */
#include "client/core/download/StagedTable.h"

#include "client/core/db/DbError.h"
#include "client/core/db/DbTransaction.h"
#include "client/core/db/TvlDM.h"

namespace vl::client {

// table and columns go into the SQL unquoted, so they must be valid there as they stand. The
// columns are declared without types.
StagedTable::StagedTable(TvlDM& dm, const QString& table, const QStringList& columns)
    : m_dm(dm)
    , m_staging(QStringLiteral("temp.DL_") + table)
{
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    const QString list = columns.join(QStringLiteral(", "));
    m_insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_staging, list, marks.join(QStringLiteral(", ")));
    m_dm.ExecQ(QStringLiteral("DROP TABLE IF EXISTS %1").arg(m_staging), false);
    m_dm.ExecQ(QStringLiteral("CREATE TEMP TABLE DL_%1 (%2)").arg(table, list), false);
}

// An exception must not leave a destructor, hence the catch.
StagedTable::~StagedTable()
{
    if (!m_open)
        return;
    try {
        m_dm.ExecQ(QStringLiteral("DROP TABLE IF EXISTS %1").arg(m_staging), false);
    } catch (const DbError&) {
        // The connection is gone or broken; the table went with it.
    }
}

void StagedTable::append(const QList<QVariantList>& rows)
{
    if (!rows.isEmpty())
        m_dm.ExecBatch(m_insert, rows);
}

void StagedTable::finish(const QStringList& statements)
{
    DbTransaction transaction(m_dm);
    for (const QString& sql : statements)
        m_dm.ExecQ(sql, false);
    m_dm.ExecQ(QStringLiteral("DROP TABLE %1").arg(m_staging), false);
    transaction.commit();
    // Reached only after the commit; if finish() throws earlier, the destructor still drops the
    // table.
    m_open = false;
}

} // namespace vl::client
