#pragma once

// Money in whole kuruş, so that sums and differences of amounts (a balance
// less a total) carry no binary fraction. Pure.
//
//     amountOf(kurusOf(150000.07) - kurusOf(0.07)) == 150000.0

#include <QtGlobal>

#include <cmath>

namespace vl::client {

inline qint64 kurusOf(double amount)
{
    return std::llround(amount * 100);
}

inline double amountOf(qint64 kurus)
{
    return double(kurus) / 100;
}

} // namespace vl::client
