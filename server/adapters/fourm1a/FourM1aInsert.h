#pragma once

// One INSERT of a 4M1A statement, built column by column in the order the
// columns are added: values are SQL expressions the caller has made safe
// (FourM1aValues, integers, sub-selects over such values). Pure; not
// thread-safe while being built.
//
//   FourM1aInsert row(QStringLiteral("STOKLAR"));
//   row.add("IDSTOK", FourM1aValues::key(key)).add("URUNADI", FourM1aValues::text(name));
//   row.selectForm();   // INSERT INTO STOKLAR (IDSTOK, URUNADI) SELECT ... FROM rdb$database

#include <QString>
#include <QStringList>

namespace vl::server {

class FourM1aInsert {
public:
    explicit FourM1aInsert(QString table);

    FourM1aInsert& add(const char* column, const QString& value);
    FourM1aInsert& add(const char* column, qint64 value);

    // INSERT INTO table (columns) SELECT values FROM rdb$database
    QString selectForm() const;
    // INSERT INTO table (columns) VALUES (values)
    QString valuesForm() const;

private:
    QString m_table;
    QStringList m_columns;
    QStringList m_values;
};

} // namespace vl::server
