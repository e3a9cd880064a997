#include "core/DocumentFigures.h"

#include "core/AmountError.h"

#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <cmath>

namespace vl {

namespace {

// The largest count a double holds together with every count below it.
constexpr qint64 kLargestKurus = qint64(1) << 53;

// The figures' names as the totals panel and the printouts show them.
const QString kNet = QStringLiteral("Ara Toplam");
const QString kKdv = QStringLiteral("KDV");
const QString kOtv = QStringLiteral("ÖTV");
const QString kTotal = QStringLiteral("Genel Toplam");

[[noreturn]] void refuse(const QString& figure, double amount)
{
    const QString value = QString::number(amount, 'g', QLocale::FloatingPointShortest);
    if (!std::isfinite(amount))
        throw AmountError(QStringLiteral("%1 bir tutar değil: %2").arg(figure, value));
    throw AmountError(QStringLiteral("%1 kuruş olarak tutulamayacak kadar büyük: %2").arg(figure, value));
}

// Whole kuruş, so that the sums carry no binary fraction.
qint64 kurusOf(const QString& figure, double amount)
{
    const double kurus = std::round(amount * 100);
    // Written so that NaN fails it too.
    if (!(std::fabs(kurus) <= double(kLargestKurus)))
        refuse(figure, amount);
    return qint64(kurus);
}

// A figure made of three others, each within the bounds, so no sum overflows.
qint64 derived(const QString& figure, qint64 kurus)
{
    if (kurus > kLargestKurus || kurus < -kLargestKurus)
        refuse(figure, double(kurus) / 100);
    return kurus;
}

DocumentFigures figuresInKurus(qint64 net, qint64 kdv, qint64 otv, qint64 total)
{
    DocumentFigures f;
    f.net = double(net) / 100;
    f.kdv = double(kdv) / 100;
    f.otv = double(otv) / 100;
    f.total = double(total) / 100;
    return f;
}

} // namespace

DocumentFigures DocumentFigures::fromTotal(double total, double kdv, double otv)
{
    const qint64 t = kurusOf(kTotal, total);
    const qint64 k = kurusOf(kKdv, kdv);
    const qint64 o = kurusOf(kOtv, otv);
    return figuresInKurus(derived(kNet, t - k - o), k, o, t);
}

DocumentFigures DocumentFigures::fromNet(double net, double kdv, double otv)
{
    const qint64 n = kurusOf(kNet, net);
    const qint64 k = kurusOf(kKdv, kdv);
    const qint64 o = kurusOf(kOtv, otv);
    return figuresInKurus(n, k, o, derived(kTotal, n + k + o));
}

} // namespace vl
