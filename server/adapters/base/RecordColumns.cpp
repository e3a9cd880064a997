/*
 * Builds the column list of a SELECT from a record's field descriptions, so the result has the
 * record's names in the record's order, whatever order the expressions come in.
 */
#include "adapters/base/RecordColumns.h"

#include "store/AdapterError.h"

#include <QStringList>

#include <algorithm>

namespace vl::server {

namespace {

QString nameOf(std::string_view name)
{
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

} // namespace

QString recordColumns(std::span<const records::FieldDesc> fields, const RecordColumnValues& columns,
                      std::initializer_list<std::string_view> outside)
{
    // A misspelt name would otherwise vanish silently and its field would be filled with NULL.
    for (const auto& [name, expression] : columns) {
        const bool known = std::any_of(fields.begin(), fields.end(),
                                       [name = name](const records::FieldDesc& f) { return f.name == name; });
        if (!known)
            throw AdapterError(
                QStringLiteral("a download names a column %1 that its record does not have").arg(nameOf(name)));
    }
    QStringList out;
    for (const records::FieldDesc& f : fields) {
        if (f.type == records::FieldType::Reserved
            || std::find(outside.begin(), outside.end(), f.name) != outside.end())
            continue;
        // Fields without an expression still get a column: fields A and B with only B given as X.B
        // yield "NULL AS A, X.B AS B".
        QString expression = QStringLiteral("NULL");
        // The search runs to the end, so for a name given twice the last expression counts.
        for (const auto& [name, e] : columns) {
            if (name == f.name)
                expression = e;
        }
        out << expression + QStringLiteral(" AS ") + nameOf(f.name);
    }
    return out.join(QStringLiteral(", "));
}

} // namespace vl::server
