/*
 * Pads numbers, computes percentages, reads the commission setting and masks card numbers, each
 * from its arguments alone. Unreadable input makes creditCardCommission throw, while IsNumber just
 * answers false.
 */
#include "adapters/base/BaseFunctions.h"

#include "records/Zlib.h"
#include "store/AdapterError.h"

#include <cmath>

namespace vl::server {

void CompressStream(const QByteArray& source, QByteArray& target)
{
    target = records::compressZlib(source);
}

QString ZeroPadInt(qint64 value, int width)
{
    if (value < 0) {
        // Cutting the sign off the text, rather than negating value, also works for the smallest
        // qint64, which has no positive counterpart.
        const QString digits = QString::number(value).mid(1);
        return QLatin1Char('-') + digits.rightJustified(qMax(0, width - 1), QLatin1Char('0'));
    }
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

QString FitWithZeros(const QString& text, int width)
{
    if (text.size() > width)
        return text.left(width);
    return text.rightJustified(width, QLatin1Char('0'));
}

int DateYear(const QDateTime& date)
{
    return date.date().year();
}

bool IsNumber(const QString& text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

double PercentOf(double a, double b)
{
    const double product = a * b;
    // A product of -0, as from 0 times -5, also comes back as plain 0.
    return product == 0 ? 0 : product / 100;
}

void SubtractPercent(double& value, double rate)
{
    // A value of 250 at rate 10 loses 25 and becomes 225.
    if (value * rate != 0)
        value -= PercentOf(rate, value);
}

double creditCardCommission(const QString& setting)
{
    const QString text = setting.trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double percent = text.toDouble(&ok); // QString::toDouble always reads '.' decimals
    if (!ok || !std::isfinite(percent))
        throw AdapterError(QStringLiteral("[GENEL] KREDIKARTKOMISYONYUZDESI '%1' is not a number with '.' decimals")
                               .arg(text.left(32)));
    return percent;
}

QString maskCardNumber(const QString& cardNumber)
{
    QString digits;
    for (const QChar c : cardNumber)
        if (c.isDigit())
            digits += c;
    const qsizetype n = digits.size();
    // Sixteen digits give the first 6, 6 stars and the last 4.
    if (n > 10)
        return digits.left(6) + QString(n - 10, QLatin1Char('*')) + digits.right(4);
    // Ten digits show the last 4 behind 6 stars, four digits show 2 and a single digit none, so a
    // short number never appears whole.
    const qsizetype shown = n > 4 ? 4 : n / 2;
    return QString(n - shown, QLatin1Char('*')) + digits.right(shown);
}

} // namespace vl::server
