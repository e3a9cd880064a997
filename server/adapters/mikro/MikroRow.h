#pragma once

// One row of a Mikro import script, written from one column list for both
// schema forms: a column is written in both forms, or only in the
// version-16 form (GUID keys, newer columns), or only in the older form
// (numeric record keys). The layout is the import scripts' one
// (SqlInsert::lines). Values are SQL expressions the caller has made safe
// (script variables, constants, the quoting helpers). Pure; not
// thread-safe while being built.

#include <QString>
#include <QStringList>

#include <vector>

namespace vl::server {

class MikroRow {
public:
    enum class Form { Both, New, Old };

    explicit MikroRow(QString table);

    MikroRow& add(const QString& column, const QString& value, Form form = Form::Both);
    MikroRow& add(const QString& column, qint64 value, Form form = Form::Both);
    // The columns stem + from .. stem + to, all with the same value.
    MikroRow& range(const QString& stem, int from, int to, const QString& value, Form form = Form::Both);
    // The value of a column already added (every form), for rows that differ
    // from another in a few values. Throws AdapterError when there is none.
    MikroRow& set(const QString& column, const QString& value);
    // Takes a column out of every form.
    MikroRow& drop(const QString& column);

    // The INSERT of the form.
    QStringList lines(bool mikro16) const;

private:
    struct Cell {
        QString column;
        QString value;
        Form form;
    };
    Cell& cell(const QString& column);

    QString m_table;
    std::vector<Cell> m_cells;
};

} // namespace vl::server
