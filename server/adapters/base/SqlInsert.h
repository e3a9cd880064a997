#pragma once

// One INSERT built from one list of column/value pairs, so columns and values
// cannot drift apart. Values are SQL expressions the caller has made safe
// (the SqlText and TsqlValues helpers, integers, sub-selects over such
// values, script variables). Pure; not thread-safe while being built.
//
//   SqlInsert row(QStringLiteral("STOKLAR"));
//   row.add("IDSTOK", key).add("URUNADI", textLiteral(dialect, name));
//   row.valuesForm();   // INSERT INTO STOKLAR (IDSTOK, URUNADI) VALUES (5, '...')
//   row.lines();        // the same one column and one value a line, for scripts

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace vl::server {

class SqlInsert {
public:
    // Columns of a row, each with its value.
    using Row = std::vector<std::pair<const char*, QString>>;

    explicit SqlInsert(QString table, const Row& row = {});

    SqlInsert& add(const char* column, const QString& value);
    SqlInsert& add(const QString& column, const QString& value);
    SqlInsert& add(const char* column, qint64 value);
    // A T-SQL OUTPUT clause, written between the columns and the values.
    SqlInsert& output(const QString& clause);

    // INSERT INTO table (columns) VALUES (values), on one line.
    QString valuesForm() const;
    // INSERT INTO table (columns) SELECT values FROM source, on one line.
    QString selectForm(const QString& source) const;
    // The layout of the import scripts: "INSERT INTO table(", the columns
    // one a line, the OUTPUT clause if any, "VALUES(", the values one a line
    // and ")".
    QStringList lines() const;

    // Several rows in one statement: "INSERT INTO table(", the columns one a
    // line, then "  SELECT values" per row joined by "UNION ALL". Every row
    // must have the same columns in the same order (AdapterError otherwise);
    // no rows give no lines.
    static QStringList unionLines(const QString& table, const std::vector<Row>& rows);
    // Items one a line, indented by two blanks and ended with ",", the last
    // one ended with `close` instead.
    static QStringList listLines(const QStringList& items, const QString& close);

private:
    QString m_table;
    QStringList m_columns;
    QStringList m_values;
    QString m_output;
};

} // namespace vl::server
