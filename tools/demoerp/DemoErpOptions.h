#pragma once

// What the demo back office holds. Customers and stock cards count the cards
// a device receives (active ones); a few passive cards come on top, as in a
// real back office. Active stock cards have two units on average, exactly
// twice as many units as cards over the whole set.

#include <cstdint>

namespace vl::tools {

struct DemoErpOptions {
    // Keys stay well inside Firebird's INTEGER; the vehicle warehouses and
    // cash boxes get two-digit codes.
    static constexpr int kMaxCards = 5000000;
    static constexpr int kMaxSalespeople = 99;

    int customers = 300;
    int stockCards = 300;
    int salespeople = 3;
    std::uint64_t seed = 1;
};

} // namespace vl::tools
