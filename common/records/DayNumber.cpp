#include "records/DayNumber.h"

#include <cmath>

namespace vl::records {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86'400'000;
// The calendar a record date can name: 0001-01-01 to 9999-12-31, as the
// devices' date type allows. Days before the epoch count back from it.
constexpr double kBeforeFirstDay = -693594.0;
constexpr double kAfterLastDay = 2958466.0;
} // namespace

double toDayNumber(const QDate& d)
{
    if (!d.isValid())
        return 0.0;
    return static_cast<double>(kEpoch.daysTo(d));
}

double toDayNumber(const QDateTime& dt)
{
    if (!dt.isValid())
        return 0.0;
    const qint64 days = kEpoch.daysTo(dt.date());
    const double fraction = static_cast<double>(dt.time().msecsSinceStartOfDay()) / kMsPerDay;
    // Before the epoch the integral part counts back while the fraction still
    // runs forward through the day (-1.25 is 1899-12-29 06:00).
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime fromDayNumber(double dayNumber)
{
    if (!std::isfinite(dayNumber) || dayNumber <= kBeforeFirstDay || dayNumber >= kAfterLastDay)
        return {};
    double whole = std::trunc(dayNumber);
    qint64 days = static_cast<qint64>(whole);
    qint64 ms = std::llround(std::fabs(dayNumber - whole) * kMsPerDay);
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        ++days; // 24:00 is the next calendar day, before the epoch too
    }
    return QDateTime(kEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)), Qt::UTC);
}

} // namespace vl::records
