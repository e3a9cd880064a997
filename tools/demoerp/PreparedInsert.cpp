/*
 * Builds an INSERT with positional marks once, then rebinds and executes it for each row.
 */
#include "demoerp/PreparedInsert.h"

#include <QSqlError>

#include <stdexcept>

namespace vl::tools {

PreparedInsert::PreparedInsert(QSqlDatabase& db, const QString& table, const QStringList& columns)
    : m_table(table)
    , m_columnCount(columns.size())
    , m_query(db)
{
    // One mark per column: three columns give "?, ?, ?".
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    if (!m_query.prepare(sql))
        throw std::runtime_error(("cannot prepare: " + m_query.lastError().text() + "\n" + sql).toStdString());
}

void PreparedInsert::insert(const QVariantList& values)
{
    // Checked before binding because the query is reused: with a value too few, the last position
    // could keep what the previous row bound there.
    if (values.size() != m_columnCount)
        throw std::logic_error("INSERT INTO " + m_table.toStdString() + ": wrong number of values");
    // Positions count from 0 and follow the column list given to the constructor.
    for (qsizetype i = 0; i < values.size(); ++i)
        m_query.bindValue(int(i), values.at(i));
    if (!m_query.exec())
        throw std::runtime_error(("INSERT INTO " + m_table + " failed: " + m_query.lastError().text()).toStdString());
}

} // namespace vl::tools
