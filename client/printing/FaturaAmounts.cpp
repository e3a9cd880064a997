#include "client/printing/FaturaAmounts.h"

#include <QtGlobal>

#include <cmath>

namespace vl::client {

namespace {

// Whole kuruş, so that a balance less a total carries no binary fraction.
qint64 kurusOf(double amount)
{
    return std::llround(amount * 100);
}

double amountOf(qint64 kurus)
{
    return double(kurus) / 100;
}

} // namespace

double FaturaAmounts::eskiBakiye() const
{
    return inBalance ? amountOf(kurusOf(bakiye) - kurusOf(figures.total)) : amountOf(kurusOf(bakiye));
}

double FaturaAmounts::sonBakiye() const
{
    return inBalance ? amountOf(kurusOf(bakiye)) : amountOf(kurusOf(bakiye) + kurusOf(figures.total));
}

double FaturaAmounts::oncekiNetBakiye() const
{
    return inBalance ? amountOf(kurusOf(eskiBakiye()) + kurusOf(sonTahsilat)) : amountOf(kurusOf(bakiye));
}

double FaturaAmounts::araBakiye() const
{
    return inBalance ? amountOf(kurusOf(bakiye) + kurusOf(sonTahsilat)) : amountOf(kurusOf(bakiye));
}

} // namespace vl::client
