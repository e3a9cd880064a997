#include "core/DocumentFigures.h"

#include <QtGlobal>

#include <cmath>

namespace vl {

namespace {

// Whole kuruş, so that the sums carry no binary fraction.
qint64 kurusOf(double amount)
{
    return std::llround(amount * 100);
}

DocumentFigures figuresInKurus(qint64 net, qint64 kdv, qint64 otv)
{
    DocumentFigures f;
    f.net = double(net) / 100;
    f.kdv = double(kdv) / 100;
    f.otv = double(otv) / 100;
    f.total = double(net + kdv + otv) / 100;
    return f;
}

} // namespace

DocumentFigures DocumentFigures::fromTotal(double total, double kdv, double otv)
{
    const qint64 k = kurusOf(kdv);
    const qint64 o = kurusOf(otv);
    return figuresInKurus(kurusOf(total) - k - o, k, o);
}

DocumentFigures DocumentFigures::fromNet(double net, double kdv, double otv)
{
    return figuresInKurus(kurusOf(net), kurusOf(kdv), kurusOf(otv));
}

} // namespace vl
