/*
 * Builds one statement from two parallel lists that each add extends together, with bound values
 * kept in a map under their column names.
 */
#include "client/core/db/LocalInsert.h"

namespace vl::client {

LocalInsert::LocalInsert(QString table)
    : m_table(std::move(table))
{
}

LocalInsert& LocalInsert::add(const char* column, const QVariant& value)
{
    const QString name = QString::fromLatin1(column);
    m_params.insert(name, value);
    return addSql(column, QLatin1Char(':') + name);
}

LocalInsert& LocalInsert::addSql(const char* column, const QString& expression)
{
    m_columns << QString::fromLatin1(column);
    m_values << expression;
    return *this;
}

QString LocalInsert::sql() const
{
    const QString separator = QStringLiteral(", ");
    // The three texts go in with one arg call, so a percent sign inside an expression is not taken
    // for a placeholder.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(m_table, m_columns.join(separator), m_values.join(separator));
}

} // namespace vl::client
