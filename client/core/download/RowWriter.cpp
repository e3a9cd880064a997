/*
 * Converts binary records to SQL values, steered by field descriptions instead of code for each
 * record kind. The constructor matches every requested column to a field once; convert() then
 * walks that list, reads each field at its byte offset and passes the value to a sink. values()
 * and pack() differ only in their sink, so both deliver the same columns in the same order.
 * insertSql() lists the names in that order too, which is what ties its question marks to the
 * values.
 */
#include "client/core/download/RowWriter.h"

#include "client/core/db/SqlTexts.h"
#include "client/core/texts/NumberTexts.h"

#include "records/DayNumber.h"
#include "records/SqlValues.h"
#include "records/TextFields.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace vl::client {

namespace {

using records::FieldType;

// 9999-12-31: later day numbers have no date the database could show.
constexpr double kLastDay = 2958465.0;

// Copying the bytes avoids any demand on the alignment of offset. T must match the field's stored
// size, and the field must lie wholly inside the record.
template <class T>
T readAt(const void* record, std::uint32_t offset)
{
    T value;
    std::memcpy(&value, static_cast<const char*>(record) + offset, sizeof value);
    return value;
}

// No value (NULL) for a number that is not finite or a day out of the calendar.
std::optional<double> realValue(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // The trip through text drops digits beyond the 15th: 0.30000000000000004 comes back as 0.3.
    return FloatSqlStr(value).toDouble();
}

// The picture sets the number of decimals: with "0.00", 2.125 becomes the text 2.13 and then the
// number 2.13.
std::optional<double> roundedValue(double value, const char* picture)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return FormatFloatDot(QString::fromLatin1(picture), value).toDouble();
}

// NaN needs the separate finite test, because comparing it with kLastDay is false and would let it
// through. The limit applies to the absolute value, so negative day numbers pass as well.
std::optional<QString> dateValue(double dayNumber, const char* format)
{
    if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > kLastDay)
        return std::nullopt;
    return records::fromDayNumber(dayNumber).toString(QString::fromLatin1(format));
}

// The capacity counts 16-bit units, not bytes, and may not exceed the 256 of the buffer. The whole
// array is copied whatever the text's length, so the record must contain all of it.
QString textValue(const void* record, const records::FieldDesc& field)
{
    const int capacity = field.type == FieldType::Text255 ? 256 : 65;
    char16_t units[256];
    std::memcpy(units, static_cast<const char*>(record) + field.offset, sizeof(char16_t) * capacity);
    return records::readTextUnits(units, capacity);
}

} // namespace

// The search runs to the end of the fields, so of two with the same name the last one wins.
// Reserved fields are refused here, which lets convert() count on a value for every column.
// Descriptors are copied into m_columns, so the span is not needed afterwards.
RowWriter::RowWriter(QString table, std::span<const records::FieldDesc> fields,
                     std::initializer_list<LocalColumn> columns)
    : m_table(std::move(table))
{
    for (const LocalColumn& local : columns) {
        const std::string_view wanted = local.field ? local.field : local.column;
        const records::FieldDesc* found = nullptr;
        for (const records::FieldDesc& f : fields)
            if (f.name == wanted)
                found = &f;
        if (!found || found->type == FieldType::Reserved)
            throw std::logic_error("column " + std::string(local.column) + " of " + m_table.toStdString()
                                   + " has no record field " + std::string(wanted));
        m_columnNames.append(QString::fromLatin1(local.column));
        m_columns.push_back({*found, local.form});
    }
}

// With table T, leading column P and own columns A and B this gives INSERT INTO T (P, A, B) VALUES
// (?, ?, ?). values() does not supply P, so the caller must put its value in front.
QString RowWriter::insertSql(const QString& table, const QStringList& leadingColumns) const
{
    const QStringList names = leadingColumns + m_columnNames;
    QStringList marks;
    marks.fill(QStringLiteral("?"), names.size());
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table.isEmpty() ? m_table : table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

// The sink must offer integer(), real() and text(). It gets exactly one call per column, with an
// empty optional where there is no value; skipping the call would shift all later values by one
// column.
template <class Sink>
void RowWriter::convert(const void* record, Sink& sink) const
{
    for (const Column& c : m_columns) {
        const records::FieldDesc& f = c.field;
        switch (f.type) {
        case FieldType::Int32: sink.integer(readAt<qint32>(record, f.offset)); break;
        case FieldType::Byte: sink.integer(readAt<std::uint8_t>(record, f.offset)); break;
        case FieldType::Single:
        case FieldType::Double: {
            // A Single is widened before any rounding, so in the natural form 0.1f is stored as
            // 0.100000001490116.
            const double v = f.type == FieldType::Single ? double(readAt<float>(record, f.offset))
                                                         : readAt<double>(record, f.offset);
            if (c.form == ColumnForm::Round2)
                sink.real(roundedValue(v, "0.00"));
            else if (c.form == ColumnForm::Round3)
                sink.real(roundedValue(v, "0.000"));
            else
                sink.real(realValue(v));
            break;
        }
        case FieldType::DateTime: {
            const double day = readAt<double>(record, f.offset);
            sink.text(dateValue(day, c.form == ColumnForm::DateOnly ? "yyyy-MM-dd" : "yyyy-MM-dd HH:mm:ss"));
            break;
        }
        case FieldType::Text255:
        case FieldType::Text64: {
            const QString text = textValue(record, f);
            sink.text(c.form == ColumnForm::RawText ? text : records::Utf8AsText(text));
            break;
        }
        case FieldType::Reserved: break;
        }
    }
}

QVariantList RowWriter::values(const void* record) const
{
    struct ToVariants {
        QVariantList out;
        void integer(int value) { out.append(value); }
        void real(std::optional<double> value) { out.append(value ? QVariant(*value) : QVariant()); }
        void text(std::optional<QString> value) { out.append(value ? QVariant(*value) : QVariant()); }
    } sink;
    sink.out.reserve(qsizetype(m_columns.size()));
    convert(record, sink);
    return sink.out;
}

// endRow() closes the row, so it has to follow the conversion of each single record.
void RowWriter::pack(const void* record, PackedRows& rows) const
{
    struct ToPacked {
        PackedRows& rows;
        void integer(qint64 value) { rows.addInteger(value); }
        void real(std::optional<double> value) { value ? rows.addReal(*value) : rows.addNull(); }
        void text(const std::optional<QString>& value) { value ? rows.addText(*value) : rows.addNull(); }
    } sink{rows};
    convert(record, sink);
    rows.endRow();
}

} // namespace vl::client
