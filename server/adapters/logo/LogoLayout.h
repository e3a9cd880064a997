#pragma once

// The columns of one kind of LOGO row in the order the inserts name them,
// each with the value it gets unless the row sets another: the columns
// listed as texts get '', those listed as nulls NULL, every other one the
// layout's zero (0, or '0' where LOGO's rows are written as texts).
// Immutable after construction; thread-safe.

#include <QHash>
#include <QString>
#include <QStringList>

namespace vl::server {

class LogoLayout {
public:
    // Names separated by blanks. Throws AdapterError when a text or null
    // column is no column of the layout (a mistake in the table).
    LogoLayout(const char* columns, const char* texts, const char* nulls, const char* zero = "0");

    const QStringList& columns() const { return m_columns; }
    bool has(const QString& column) const { return m_defaults.contains(column); }
    QString defaultOf(const QString& column) const { return m_defaults.value(column); }

private:
    QStringList m_columns;
    QHash<QString, QString> m_defaults;
};

} // namespace vl::server
