/*
 * Collects a row's cells in the order they are added and picks the form only when lines() writes
 * the INSERT, so one row can serve both forms.
 */
#include "mikro/MikroRow.h"

#include "adapters/base/SqlInsert.h"
#include "store/AdapterError.h"

#include <utility>

namespace vl::server {

MikroRow::MikroRow(QString table)
    : m_table(std::move(table))
{
}

MikroRow& MikroRow::add(const QString& column, const QString& value, Form form)
{
    m_cells.push_back({column, value, form});
    return *this;
}

MikroRow& MikroRow::add(const QString& column, qint64 value, Form form)
{
    return add(column, QString::number(value), form);
}

MikroRow& MikroRow::range(const QString& stem, int from, int to, const QString& value, Form form)
{
    // Both ends are included; from above to adds nothing.
    for (int n = from; n <= to; ++n)
        add(stem + QString::number(n), value, form);
    return *this;
}

MikroRow::Cell& MikroRow::cell(const QString& column)
{
    // Finds the first cell of that exact name, whatever its form.
    for (Cell& c : m_cells)
        if (c.column == column)
            return c;
    throw AdapterError(QStringLiteral("the row of %1 has no column %2").arg(m_table, column));
}

MikroRow& MikroRow::set(const QString& column, const QString& value)
{
    cell(column).value = value;
    return *this;
}

MikroRow& MikroRow::drop(const QString& column)
{
    const Cell& c = cell(column);
    // The cell's index is its distance from the start of the vector. The erase makes c invalid, so
    // it must not be used afterwards.
    m_cells.erase(m_cells.begin() + (&c - m_cells.data()));
    return *this;
}

QStringList MikroRow::lines(bool mikro16) const
{
    // Names the form to leave out, so cells marked Both pass either way.
    const Form skipped = mikro16 ? Form::Old : Form::New;
    QStringList columns;
    QStringList values;
    for (const Cell& c : m_cells) {
        if (c.form == skipped)
            continue;
        // Both lists grow together, which keeps each value at its column's position.
        columns << c.column;
        values << c.value;
    }
    QStringList out{QStringLiteral("INSERT INTO ") + m_table + QLatin1Char('(')};
    out << SqlInsert::listLines(columns, QStringLiteral(")"));
    out << QStringLiteral("VALUES(") << SqlInsert::listLines(values, QString()) << QStringLiteral(")");
    return out;
}

} // namespace vl::server
