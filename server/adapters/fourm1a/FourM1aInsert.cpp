/*
 * Collects column names and value expressions in two parallel lists, which each add extends
 * together, so a value stays at its column's position until the INSERT is joined.
 */
#include "FourM1aInsert.h"

namespace vl::server {

namespace {

const QString kSeparator = QStringLiteral(", ");

} // namespace

FourM1aInsert::FourM1aInsert(QString table)
    : m_table(std::move(table))
{
}

FourM1aInsert& FourM1aInsert::add(const char* column, const QString& value)
{
    m_columns << QString::fromLatin1(column);
    m_values << value;
    return *this;
}

FourM1aInsert& FourM1aInsert::add(const char* column, qint64 value)
{
    return add(column, QString::number(value));
}

QString FourM1aInsert::selectForm() const
{
    // The markers are filled in a single pass, so a value that itself contains %1 is left alone.
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM rdb$database")
        .arg(m_table, m_columns.join(kSeparator), m_values.join(kSeparator));
}

QString FourM1aInsert::valuesForm() const
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(m_table, m_columns.join(kSeparator), m_values.join(kSeparator));
}

} // namespace vl::server
