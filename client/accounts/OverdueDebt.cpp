/*
 * Reduces a customer's debts to one total and one average due day, weighted by amount, and derives
 * the payment from how far that day lies past the allowed age. VadesiGecenBorc() may return a
 * negative or infinite value; OdenmesiGereken() brings it between 0 and the balance, so its result
 * is the one to show or compare.
 */
#include "client/accounts/OverdueDebt.h"

#include "client/core/texts/NumberTexts.h"

#include <cmath>
#include <limits>

namespace vl::client {

namespace {

// Whole days since 1899-12-30, the day numbers the rule averages.
qint64 dayNumber(const QDate& date)
{
    return date.toJulianDay() - QDate(1899, 12, 30).toJulianDay();
}

const qint64 kFirstCountedDay = dayNumber(QDate(2000, 1, 1));

double payment(int days, double total, qint64 avg, qint64 today)
{
    if (avg < kFirstCountedDay)
        return 0;
    if (days <= 0)
        return avg < today ? std::numeric_limits<double>::infinity() : 0;
    const qint64 start = today - days;
    // With 30 days allowed, a total of 300 and an average 40 days back, avg - start is -10, so 10
    // x 300 / 30 = 100 is due.
    const double value = std::fabs(double(avg - start) * total / double(start - today));
    return std::ceil(value);
}

} // namespace

double PaymentForOverdueDays(int days, double total, const QDate& avgDay, const QDate& today)
{
    return payment(days, total, dayNumber(avgDay), dayNumber(today));
}

double VadesiGecenBorc(const QList<DebitRow>& debits, double credits, int vadeGunu, const QDate& today)
{
    double s = 0;
    double w = 0;
    for (const DebitRow& row : debits) {
        s += row.borc;
        w += double(dayNumber(row.date)) * row.borc;
    }
    if (s <= 0)
        return 0;
    // 100 due 60 days ago and 200 due 30 days ago average to 40 days ago; a fraction goes to the
    // earlier day.
    const qint64 avg = qint64(std::floor(w / s));
    const qint64 limit = dayNumber(today) - vadeGunu;
    if (avg < kFirstCountedDay || limit < avg)
        return 0;
    // Credits above the payment make this negative.
    return payment(vadeGunu, s, avg, dayNumber(today)) - credits;
}

double OdenmesiGereken(double vadesiGecen, double bakiye)
{
    double a = vadesiGecen;
    if (bakiye < a)
        a = bakiye;
    if (a < 0)
        a = 0;
    return a;
}

QString BalanceDueSuffix(double odenmesiGereken)
{
    if (odenmesiGereken > 0)
        return QStringLiteral("/ ") + formatPicture(QStringLiteral("#,#0.#0"), odenmesiGereken);
    return {};
}

} // namespace vl::client
