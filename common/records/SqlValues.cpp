/*
 * Turns numbers, dates and text into pieces of SQL text, and throws WireError for a number or date
 * that has no valid literal.
 */
#include "records/SqlValues.h"

#include "records/DayNumber.h"
#include "records/WireError.h"

#include <cmath>

namespace vl::records {

QString DateTimeSqlStr(double dayNumber)
{
    if (!std::isfinite(dayNumber))
        throw WireError(QStringLiteral("date value is not a finite number"));
    const QDateTime dt = fromDayNumber(dayNumber);
    if (!dt.isValid())
        throw WireError(QStringLiteral("date value %1 lies outside the years 1 to 9999").arg(dayNumber));
    return QLatin1Char('\'') + dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\'');
}

QString FloatSqlStr(double value)
{
    if (!std::isfinite(value))
        throw WireError(QStringLiteral("number is not finite (NaN or infinity) and cannot go into SQL"));
    QString s = QString::number(value, 'f', 4);
    // A small negative rounds to a negative zero: -0.00001 formats as -0.0000, and zero should
    // have one spelling.
    if (s == QLatin1String("-0.0000"))
        s = QStringLiteral("0.0000");
    return s;
}

QString IntSqlStr(qint32 value)
{
    return QString::number(value);
}

QString Utf8AsText(const QString& s)
{
    // An unpaired surrogate has no UTF-8 form, so it does not survive the trip.
    return QString::fromUtf8(s.toUtf8());
}

} // namespace vl::records
