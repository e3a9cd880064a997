/*
 * Turns single values into SQL text for the other 4M1A classes. Dates are checked before
 * formatting, because Qt gives an empty string for an invalid one and the statement would carry an
 * empty literal.
 */
#include "FourM1aValues.h"

#include "adapters/base/SqlText.h"
#include "store/AdapterError.h"

#include <QLocale>

#include <cmath>

namespace vl::server {

namespace {

void requireValid(const QDateTime& value)
{
    if (!value.isValid())
        throw AdapterError(QStringLiteral("a date is not valid and cannot go into a 4M1A statement"));
}

} // namespace

QString FourM1aValues::text(const QString& value)
{
    return sqlQuoted(value);
}

QString FourM1aValues::date(const QDateTime& value)
{
    requireValid(value);
    return sqlQuoted(value.date().toString(QStringLiteral("yyyy-MM-dd")));
}

QString FourM1aValues::minute(const QDateTime& value)
{
    requireValid(value);
    return sqlQuoted(value.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

QString FourM1aValues::amount(double value)
{
    return fixedSql(value, 4);
}

QString FourM1aValues::number(double value)
{
    // Without this test QString::number would write nan or inf into the statement.
    if (!std::isfinite(value))
        throw AdapterError(QStringLiteral("a number is not finite (NaN or infinity) and cannot go into SQL"));
    // Very large values come out with an exponent, such as 1e+20.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString FourM1aValues::timeText(const QDateTime& value)
{
    requireValid(value);
    const QTime t = value.time();
    // Padding only lengthens: 7 becomes 07, and 237 stays whole.
    return t.toString(QStringLiteral("HH:mm:")) + QString::number(t.msec()).rightJustified(2, QLatin1Char('0'));
}

} // namespace vl::server
