/*
 * Turns C++ values into pieces of T-SQL text and keeps nothing between calls. The record dates go
 * through the shared dateTimeLiteral, while moment and onDay write their own form without
 * separators. Column and length arguments are pasted in unchanged, so they must already be valid
 * SQL expressions.
 */
#include "adapters/base/TsqlValues.h"

#include "adapters/base/SqlText.h"
#include "records/DayNumber.h"
#include "store/AdapterError.h"

#include <QRegularExpression>

namespace vl::server {

QString TsqlValues::date(double dayNumber)
{
    return dateTimeLiteral(ErpDialect::SqlServer, records::fromDayNumber(dayNumber), TimePrecision::Date);
}

QString TsqlValues::dateTime(double dayNumber)
{
    return dateTimeLiteral(ErpDialect::SqlServer, records::fromDayNumber(dayNumber), TimePrecision::Second);
}

QString TsqlValues::moment(const QDateTime& t)
{
    if (!t.isValid())
        throw AdapterError(QStringLiteral("a date is not valid and cannot go into SQL"));
    return QLatin1Char('\'') + t.toString(QStringLiteral("yyyyMMdd HH:mm:ss")) + QLatin1Char('\'');
}

QString TsqlValues::onDay(const QString& column, const QDate& day)
{
    const auto literal = [](const QDate& d) {
        return QLatin1Char('\'') + d.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('\'');
    };
    // A half-open range catches every time of the day: 31 December 2024 gives >= '20241231' AND <
    // '20250101'. The column stays outside any function, so an index on it remains usable.
    return column + QStringLiteral(" >= ") + literal(day) + QStringLiteral(" AND ") + column + QStringLiteral(" < ")
        + literal(day.addDays(1));
}

QString TsqlValues::likePrefix(const QString& prefix)
{
    QString out;
    for (const QChar c : prefix) {
        // A wildcard in a set of its own matches only itself: 50%_A becomes 50[%][_]A. The caller
        // still adds the closing % and the quotes.
        if (c == QLatin1Char('[') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('[') + c + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

QString TsqlValues::bracketed(const QString& name)
{
    // SQL Server limits identifiers to 128 characters. The length is measured before doubling,
    // since a]b is written [a]]b] but still counts as three.
    if (name.isEmpty() || name.size() > 128 || name.contains(QChar(0)))
        throw AdapterError(QStringLiteral("'%1' is not a database name").arg(name.left(64)));
    QString v = name;
    v.replace(QLatin1Char(']'), QStringLiteral("]]"));
    return QLatin1Char('[') + v + QLatin1Char(']');
}

QString TsqlValues::workTable(const QString& name)
{
    // One # and up to 115 more characters make 116, the server's limit for local temporary tables.
    // A second # is refused, which keeps global ones out.
    static const QRegularExpression temporary(QStringLiteral("^#[A-Za-z_][A-Za-z0-9_]{0,114}$"));
    if (!temporary.match(name).hasMatch())
        throw AdapterError(QStringLiteral("'%1' is not the name of a temporary work table (# and letters, digits or _)")
                               .arg(name.left(64)));
    return name;
}

QString TsqlValues::maxNumberAfter(const QString& column, const QString& prefixLength, int digits)
{
    if (digits < 1 || digits > 18)
        throw AdapterError(QStringLiteral("a number of %1 digits does not fit a BIGINT").arg(digits));
    const QString rest = QStringLiteral("SUBSTRING(%1, %2 + 1, LEN(%1) - %2)").arg(column, prefixLength);
    // With a prefix length of 3, ABC000123 counts as 123, while ABC and ABC12X give NULL, which
    // MAX ignores. Nine digits stay below the INTEGER limit of 2147483647.
    return QStringLiteral("MAX(CASE WHEN LEN(%1) > %2 AND LEN(%1) - %2 <= %4 AND %3 NOT LIKE '%[^0-9]%'"
                          " THEN CAST(%3 AS %5) END)")
        .arg(column, prefixLength, rest, QString::number(digits),
             digits <= 9 ? QStringLiteral("INTEGER") : QStringLiteral("BIGINT"));
}

} // namespace vl::server
