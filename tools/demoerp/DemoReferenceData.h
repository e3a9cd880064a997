#pragma once

// Warehouses, cash boxes, banks and users (an office user and the
// salespeople with their logins, vehicle warehouses and cash boxes) of the
// demo back office. Runs first: the other steps refer to what it makes.

#include "demoerp/DemoContext.h"

namespace vl::tools {

class DemoReferenceData {
public:
    // Inside the caller's transaction. Throws std::runtime_error.
    static void fill(DemoContext& context);
};

} // namespace vl::tools
