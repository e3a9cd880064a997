/*
 * Writes C++ values as pieces of T-SQL text, mostly by handing them to the shared literal and
 * fixed-decimal helpers with the precision VEGA's columns take. What is added here is the refusal
 * of numbers that are not finite, the rounding to whole numbers and the trimming of zeros.
 */
#include "vega/VegaSql.h"

#include "adapters/base/SqlText.h"
#include "adapters/base/TsqlValues.h"
#include "records/TextFields.h"
#include "store/AdapterError.h"

#include <QLocale>

#include <cmath>

namespace vl::server {

QString VegaSql::text(const QString& value)
{
    return tsqlText(value);
}

QString VegaSql::text(const records::TString255& field)
{
    return tsqlText(records::WideArrayToStr(field));
}

QString VegaSql::text(const records::TString64& field)
{
    return tsqlText(records::ShortWideArrayToStr(field));
}

QString VegaSql::shortest(double value)
{
    if (!std::isfinite(value))
        throw AdapterError(QStringLiteral("a number is not finite (NaN or infinity) and cannot go into SQL"));
    QString s = QString::number(value, 'f', QLocale::FloatingPointShortest);
    // Negative zero would otherwise go into the statement with its sign.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

QString VegaSql::minute(const QDateTime& t)
{
    return dateTimeLiteral(ErpDialect::SqlServer, t, TimePrecision::Minute);
}

QString VegaSql::date(const QDate& d)
{
    return dateTimeLiteral(ErpDialect::SqlServer, QDateTime(d, QTime(0, 0)), TimePrecision::Date);
}

QString VegaSql::date(double dayNumber)
{
    return TsqlValues::date(dayNumber);
}

QString VegaSql::dateTime(double dayNumber)
{
    return TsqlValues::dateTime(dayNumber);
}

QString VegaSql::amount(double value)
{
    return fixedSql(value, 4);
}

QString VegaSql::cents(double value)
{
    QString s = fixedSql(value, 2);
    // 0.50 becomes .50 and -0.50 becomes -.50, where the zero stands behind the sign; 10.00
    // matches neither prefix and stays.
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s;
}

QString VegaSql::quantity(double value)
{
    return fixedSql(value, 3);
}

QString VegaSql::whole(double value)
{
    // Rounding passes NaN and infinity through, so they are refused before it.
    if (!std::isfinite(value))
        throw AdapterError(QStringLiteral("a number is not finite (NaN or infinity) and cannot go into SQL"));
    return fixedSql(std::round(value), 0);
}

QString VegaSql::dayNumber(double value)
{
    return fixedSql(value, 8);
}

} // namespace vl::server
