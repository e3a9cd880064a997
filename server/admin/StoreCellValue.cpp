/*
 * Turns what was typed or chosen in a grid cell into the value to store, with one branch for each
 * column kind. Failure is reported through refusal, not the return value, because an invalid
 * QVariant is also the proper result for an emptied number.
 */
#include "admin/StoreCellValue.h"

#include <QDate>

#include <limits>

namespace vl::server {

namespace {

const QString kStoreCellDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

} // namespace

QVariant storeCellValue(const StoreColumn& column, const QVariant& typed, QString& refusal)
{
    switch (column.kind) {
    case StoreColumnKind::Text: {
        const QString text = typed.toString();
        return column.maxLength > 0 ? text.left(column.maxLength) : text;
    }
    // Qt::Checked is 2, so a plain 1 passed in counts as not ticked.
    case StoreColumnKind::Tick: return typed.toInt() == Qt::Checked ? 1 : 0;
    case StoreColumnKind::Date: {
        const QDate day = typed.toDate();
        if (!day.isValid()) {
            refusal = QStringLiteral("%1: \"%2\" bir tarih değil.").arg(column.header, typed.toString());
            return {};
        }
        return day.startOfDay().toString(kStoreCellDateFormat);
    }
    case StoreColumnKind::Integer:
    case StoreColumnKind::Choice:
    case StoreColumnKind::Decimal: {
        const QString text = typed.toString().trimmed();
        if (text.isEmpty())
            return {};
        // Typed on a Turkish keyboard: "12,5" is 12.5 in a decimal column and
        // no whole number in the others, never 125.
        const TypedNumber::Kind kind = numberKind(column.kind);
        const std::optional<double> n = TypedNumber::read(text, kind);
        // Whole numbers and codes must fit 32 bits: 2147483647 passes, 2147483648 is refused.
        // Without a number, n is tested before it is read.
        const bool fits = column.kind == StoreColumnKind::Decimal
            || (n && *n >= std::numeric_limits<qint32>::min() && *n <= std::numeric_limits<qint32>::max());
        if (!n || !fits) {
            refusal = TypedNumber::refusal(column.header, text, kind);
            return {};
        }
        return column.kind == StoreColumnKind::Decimal ? QVariant(*n) : QVariant(qlonglong(*n));
    }
    }
    return {};
}

// A stored 0 counts as a value, since its text is "0"; a text of spaces does not.
bool storeCellHasValue(const QVariant& value)
{
    return value.isValid() && !value.isNull() && !value.toString().trimmed().isEmpty();
}

} // namespace vl::server
