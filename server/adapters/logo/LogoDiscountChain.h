#pragma once

// A line's four percentage discounts taken one after the other, each from
// what the earlier ones left: on 100, rates 10, 10, 10, 10 give 10, 9, 8.1
// and 7.29. A rate of 0 gives no discount; a negative rate is kept like a
// positive one. Pure and thread-safe.

#include <array>
#include <vector>

namespace vl::server {

class LogoDiscountChain {
public:
    struct Discount {
        double rate = 0;
        double amount = 0;
    };

    LogoDiscountChain(double amount, const std::array<double, 4>& rates);

    // The discounts of the rates that are not 0, in order.
    const std::vector<Discount>& discounts() const { return m_discounts; }
    // The amount after every discount.
    double net() const { return m_net; }

private:
    std::vector<Discount> m_discounts;
    double m_net = 0;
};

} // namespace vl::server
