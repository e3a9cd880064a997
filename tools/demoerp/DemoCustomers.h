#pragma once

// Customer cards (FIRMALAR) of the demo back office with their movements
// (CARIHAREKETLER): an opening balance and collections, so that each
// customer's FIRMABAKIYE is what its statement adds up to.
//
// Fixed patterns by position put every case the downloads must handle into
// even a small back office: passive cards between active ones, price groups
// '0' to '4', empty, NULL and out of range, NULL status columns, credit
// balances and customers without movements.

#include "demoerp/DemoContext.h"

namespace vl::tools {

class DemoCustomers {
public:
    // Inside the caller's transaction; needs DemoReferenceData first.
    // Throws std::runtime_error.
    static void fill(DemoContext& context);
};

} // namespace vl::tools
