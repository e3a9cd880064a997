#pragma once

// The fixture of the VEGA adapter's tests on the SQL Server double and a
// real SQL Server (ErpWorldTest).

#include "ErpWorldTest.h"
#include "VegaWorld.h"

namespace vl::test {

using VegaWorldTest = ErpWorldTest<VegaWorld>;

} // namespace vl::test
