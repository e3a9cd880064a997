/*
 * Walks a table's defined fields in order and turns each into a statement, a log note, or nothing.
 * A field without a column gives an ADD, a column of another kind gives a note, and a narrower one
 * gives an ALTER, or a note when the table is add-only. Columns the definition does not name give
 * neither.
 */
#include "store/ColumnPlan.h"

namespace vl::server {

namespace {

// The result points into columns, so it lasts only while that vector is unchanged; null means the
// column is missing.
const DbColumn* findColumn(const std::vector<DbColumn>& columns, const QString& name)
{
    for (const auto& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

bool holds(TFieldType want, DbColumnType have)
{
    switch (want) {
    case TFieldType::String:
    case TFieldType::WideString:
    case TFieldType::Memo: return have == DbColumnType::Text;
    case TFieldType::Integer:
    case TFieldType::Boolean:
    case TFieldType::AutoInc: return have == DbColumnType::Integer;
    case TFieldType::Float: return have == DbColumnType::Decimal || have == DbColumnType::Float;
    case TFieldType::DateTime: return have == DbColumnType::DateTime;
    case TFieldType::Blob: return have == DbColumnType::Blob;
    }
    return false;
}

// Whether the definition's type is wider than the column, so that changing
// the column loses nothing.
bool widens(const TBaseField& f, const DbColumn& c)
{
    // Length -1 marks a text blob, which has no limit to widen, so it is kept out of the size
    // comparison.
    if (f.fType == TFieldType::String || f.fType == TFieldType::WideString)
        return c.type == DbColumnType::Text && c.length >= 0 && c.length < f.fSize;
    if (f.fType == TFieldType::Float && c.type == DbColumnType::Decimal) {
        const int precision = 18;
        const bool same = c.precision == precision && c.scale == f.fDecimal;
        // Whole digits and decimals must both still fit. With fDecimal 8 there is room for 18 - 8
        // = 10 whole digits: DECIMAL(10, 4) has 6 and is widened, DECIMAL(18, 4) has 14 and is
        // left alone.
        return !same && c.scale <= f.fDecimal && c.precision - c.scale <= precision - f.fDecimal;
    }
    return false;
}

} // namespace

ColumnPlan planColumnChanges(const TBaseTable& dialect, const TableDefinition& def, const QString& tableName,
                             const std::vector<DbColumn>& existing)
{
    ColumnPlan plan;
    for (const auto& f : def.fields) {
        const DbColumn* c = findColumn(existing, f.fName);
        if (!c) {
            plan.statements << dialect.AddColumnSQL(tableName, f);
            continue;
        }
        QString wanted = dialect.ColumnDefinition(f, false, false).trimmed();
        // wanted is only shown in notes, so the separator is dropped.
        if (wanted.endsWith(QLatin1Char(';')))
            wanted.chop(1);
        if (!holds(f.fType, c->type)) {
            plan.notes << QStringLiteral("%1.%2 is %3 where %4 is defined; left as it is")
                              .arg(tableName, c->name, c->typeName, wanted);
            continue;
        }
        if (!widens(f, *c))
            continue;
        if (def.addOnly) {
            plan.notes << QStringLiteral(
                              "%1.%2 is %3, narrower than %4; left as it is because the table belongs to the ERP")
                              .arg(tableName, c->name, c->typeName, wanted);
            continue;
        }
        const QString alter = dialect.AlterColumnSQL(tableName, f);
        if (!alter.isEmpty())
            plan.statements << alter;
    }
    return plan;
}

} // namespace vl::server
