/*
 * Applies the four discounts one after another and compares the total cut: 10 and 10 percent on
 * 100 leave 81, so 19.
 */
#include "client/documents/DiscountLimit.h"

#include "client/core/db/TvlDM.h"

namespace vl::client {

bool DiscountLimit::exceeded(double price, const std::array<double, 4>& discounts, double maxIskonto)
{
    if (maxIskonto <= 0 || price <= 0)
        return false;
    double net = price;
    for (double discount : discounts)
        TvlDM::IskontoDus(net, discount);
    return (price - net) * 100 / price > maxIskonto;
}

} // namespace vl::client
