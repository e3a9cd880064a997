/*
 * All the work happens in the constructor: on 100, rates 50 and 10 give discounts 50 and 5, net
 * 45.
 */
#include "logo/LogoDiscountChain.h"

namespace vl::server {

LogoDiscountChain::LogoDiscountChain(double amount, const std::array<double, 4>& rates)
    : m_net(amount)
{
    for (const double rate : rates) {
        if (rate == 0)
            continue;
        const double discount = rate * m_net / 100;
        m_discounts.push_back({rate, discount});
        m_net -= discount;
    }
}

} // namespace vl::server
