/*
 * Collects column names and value expressions in two parallel lists and renders them as a
 * single-line statement or as script lines. The add overloads and output return the object, so
 * calls can be chained, and the rendering methods change nothing, so one object can be rendered
 * more than once. Values are written exactly as given. unionLines works from its own rows and
 * shares only the line layout with the rest.
 */
#include "adapters/base/SqlInsert.h"

#include "store/AdapterError.h"

namespace vl::server {

namespace {

const QString kSeparator = QStringLiteral(", ");

} // namespace

SqlInsert::SqlInsert(QString table, const Row& row)
    : m_table(std::move(table))
{
    for (const auto& [column, value] : row)
        add(column, value);
}

SqlInsert& SqlInsert::add(const char* column, const QString& value)
{
    return add(QString::fromLatin1(column), value);
}

SqlInsert& SqlInsert::add(const QString& column, const QString& value)
{
    // The other overloads end here, so both lists grow together and the value at an index belongs
    // to the column at that index.
    m_columns << column;
    m_values << value;
    return *this;
}

SqlInsert& SqlInsert::add(const char* column, qint64 value)
{
    return add(column, QString::number(value));
}

SqlInsert& SqlInsert::output(const QString& clause)
{
    // Replaces an earlier clause; an empty one removes it.
    m_output = clause;
    return *this;
}

QString SqlInsert::valuesForm() const
{
    const QString output = m_output.isEmpty() ? QString() : QLatin1Char(' ') + m_output;
    // All four texts go into one arg call, which fills the places in a single pass. Chained calls
    // would also replace a "%1" that happens to stand inside a value.
    return QStringLiteral("INSERT INTO %1 (%2)%3 VALUES (%4)")
        .arg(m_table, m_columns.join(kSeparator), output, m_values.join(kSeparator));
}

QString SqlInsert::selectForm(const QString& source) const
{
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
        .arg(m_table, m_columns.join(kSeparator), m_values.join(kSeparator), source);
}

QStringList SqlInsert::lines() const
{
    QStringList out{QStringLiteral("INSERT INTO ") + m_table + QLatin1Char('(')};
    out << listLines(m_columns, QStringLiteral(")"));
    if (!m_output.isEmpty())
        out << m_output;
    out << QStringLiteral("VALUES(") << listLines(m_values, QString()) << QStringLiteral(")");
    return out;
}

QStringList SqlInsert::unionLines(const QString& table, const std::vector<Row>& rows)
{
    if (rows.empty())
        return {};
    const auto columnsOf = [](const Row& row) {
        QStringList columns;
        for (const auto& cell : row)
            columns << QString::fromLatin1(cell.first);
        return columns;
    };
    const QStringList columns = columnsOf(rows.front());
    QStringList out{QStringLiteral("INSERT INTO ") + table + QLatin1Char('(')};
    out << listLines(columns, QStringLiteral(")"));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // UNION ALL pairs columns by position, so the order counts too: after a first row with A,
        // B, a row with B, A is refused, since its values would land in the wrong columns.
        if (columnsOf(rows[r]) != columns)
            throw AdapterError(
                QStringLiteral("row %1 of %2 does not have the columns of the first row").arg(r + 1).arg(table));
        QStringList values;
        for (const auto& cell : rows[r])
            values << cell.second;
        if (r > 0)
            out << QStringLiteral("UNION ALL");
        out << QStringLiteral("  SELECT ") + values.join(kSeparator);
    }
    return out;
}

QStringList SqlInsert::listLines(const QStringList& items, const QString& close)
{
    QStringList out;
    // Items A and B with the close ")" give "  A," and "  B)". Without items there is no line, and
    // the close is not written either.
    for (qsizetype i = 0; i < items.size(); ++i)
        out << QStringLiteral("  ") + items.at(i) + (i + 1 < items.size() ? QStringLiteral(",") : close);
    return out;
}

} // namespace vl::server
