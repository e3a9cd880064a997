/*
 * Applies the percents one after another to the unit price and to the line total.
 */
#include "FourM1aLineAmounts.h"

namespace vl::server {

double FourM1aLineAmounts::discounted(double value, double percent)
{
    const double off = value * percent;
    return off == 0 ? value : value - off / 100.0;
}

FourM1aLineAmounts FourM1aLineAmounts::of(double fiyati, const double (&iskonto)[4], double miktari,
                                          double altIskonto1Y, double altIskonto2Y)
{
    FourM1aLineAmounts a;
    a.net = fiyati;
    // Discounts compound rather than add up: 100 with 10 and 20 becomes 90 and then 72, not 70.
    for (double percent : iskonto)
        a.net = discounted(a.net, percent);
    a.d = fiyati - a.net;
    a.p3 = a.net * miktari;
    a.p2 = discounted(discounted(a.p3, altIskonto1Y), altIskonto2Y);
    a.p3PerUnit = a.net;
    a.p2PerUnit = discounted(discounted(a.net, altIskonto1Y), altIskonto2Y);
    return a;
}

} // namespace vl::server
