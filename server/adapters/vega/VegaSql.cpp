#include "vega/VegaSql.h"

#include "adapters/base/SqlText.h"
#include "store/AdapterError.h"

#include <QLocale>

#include <cmath>

namespace vl::server {

QString VegaSql::text(const QString& value)
{
    return tsqlText(value);
}

QString VegaSql::shortest(double value)
{
    if (!std::isfinite(value))
        throw AdapterError(QStringLiteral("a number is not finite (NaN or infinity) and cannot go into SQL"));
    QString s = QString::number(value, 'f', QLocale::FloatingPointShortest);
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

} // namespace vl::server
