#pragma once

// One INSERT statement for rows of a downloaded record kind, driven by the
// record's field table: each column takes the record's field of the same
// name (or of the name given) and converts it by the field's type:
//   texts      up to the first zero unit (the whole array when there is
//              none), through Utf8AsText
//   Int32      an integer
//   Double     a real with the value of the client's FloatSqlStr text
//              (15 significant digits)
//   date-time  the text 'yyyy-mm-dd hh:nn:ss'
// unless the column asks for another form. Values are bound as parameters;
// a number or date that is not finite (or out of the calendar) is stored as
// NULL, as no column can hold it.
//
// Immutable after construction; safe to share between threads.

#include "client/core/db/PackedRows.h"

#include "records/RecordTypes.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <initializer_list>
#include <span>
#include <vector>

namespace vl::client {

enum class ColumnForm : std::uint8_t {
    Natural,  // by the field's type, as above
    Round2,   // a Double rounded to 2 decimals, halves away from zero
    Round3,   // the same to 3 decimals
    DateOnly, // a date as the text 'yyyy-mm-dd'
    RawText,  // a text as it stands, without Utf8AsText
};

struct LocalColumn {
    const char* column;
    const char* field = nullptr; // the record's field, when its name differs
    ColumnForm form = ColumnForm::Natural;
};

class RowWriter {
public:
    // Throws std::logic_error when a column names no field of the record.
    RowWriter(QString table, std::span<const records::FieldDesc> fields, std::initializer_list<LocalColumn> columns);

    template <class Rec>
    static RowWriter of(QString table, std::initializer_list<LocalColumn> columns)
    {
        return RowWriter(std::move(table), records::RecordTraits<Rec>::fields, columns);
    }

    const QString& table() const { return m_table; }
    const QStringList& columns() const { return m_columnNames; }
    // "INSERT INTO <table> (<columns>) VALUES (?, ...)"; the writer's own
    // table when empty. Leading columns stand before the record's, for
    // values the caller binds first (the key of a parent row).
    QString insertSql(const QString& table = {}, const QStringList& leadingColumns = {}) const;
    // The values of one record in column order.
    QVariantList values(const void* record) const;
    // The same values as one row of packed rows.
    void pack(const void* record, PackedRows& rows) const;

    template <class Rec>
    QVariantList valuesOf(const Rec& record) const
    {
        return values(&record);
    }

private:
    template <class Sink>
    void convert(const void* record, Sink& sink) const;

    struct Column {
        records::FieldDesc field;
        ColumnForm form;
    };

    QString m_table;
    QStringList m_columnNames;
    std::vector<Column> m_columns;
};

} // namespace vl::client
