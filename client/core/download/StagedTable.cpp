#include "client/core/download/StagedTable.h"

#include "client/core/DbError.h"
#include "client/core/DbTransaction.h"
#include "client/core/TvlDM.h"

namespace vl::client {

StagedTable::StagedTable(TvlDM& dm, QString table, QStringList columns)
    : m_dm(dm)
    , m_table(std::move(table))
    , m_columns(std::move(columns))
    , m_staging(QStringLiteral("temp.DL_") + m_table)
{
    QStringList marks;
    marks.fill(QStringLiteral("?"), m_columns.size());
    const QString list = m_columns.join(QStringLiteral(", "));
    m_insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_staging, list, marks.join(QStringLiteral(", ")));
    m_dm.ExecQ(QStringLiteral("DROP TABLE IF EXISTS %1").arg(m_staging), false);
    m_dm.ExecQ(QStringLiteral("CREATE TEMP TABLE DL_%1 (%2)").arg(m_table, list), false);
}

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

void StagedTable::replaceRows()
{
    const QString list = m_columns.join(QStringLiteral(", "));
    finish({QStringLiteral("DELETE FROM %1").arg(m_table),
            QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid").arg(m_table, list, m_staging)});
}

void StagedTable::finish(const QStringList& statements)
{
    DbTransaction transaction(m_dm);
    for (const QString& sql : statements)
        m_dm.ExecQ(sql, false);
    m_dm.ExecQ(QStringLiteral("DROP TABLE %1").arg(m_staging), false);
    transaction.commit();
    m_open = false;
}

} // namespace vl::client
