#pragma once

// One INSERT into a local table, built from one list of column/value pairs
// in the order they are added, so that columns and values cannot drift
// apart. A value is bound under its column's name; an expression (a
// sub-select) is written into the statement and must be the caller's own
// SQL, never outside input. Pure; not thread-safe while being built.
//
//   LocalInsert row(QStringLiteral("TBLCARIGIRISDETAY"));
//   row.add("BASLIKID", baslik).add("ACIKLAMA", text);
//   dm.ExecQ(row.sql(), false, nullptr, row.params());

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace vl::client {

class LocalInsert {
public:
    explicit LocalInsert(QString table);

    // The column takes the value, bound as the parameter :<column>.
    LocalInsert& add(const char* column, const QVariant& value);
    // The column takes the SQL expression as it stands.
    LocalInsert& addSql(const char* column, const QString& expression);

    // INSERT INTO table (columns) VALUES (values)
    QString sql() const;
    const QVariantMap& params() const { return m_params; }

private:
    QString m_table;
    QStringList m_columns;
    QStringList m_values;
    QVariantMap m_params;
};

} // namespace vl::client
