#pragma once

// The fixture of the Velmora adapter's tests on the SQL Server double and a
// real SQL Server (ErpWorldTest).

#include "ErpWorldTest.h"
#include "VelmoraWorld.h"

namespace vl::test {

using VelmoraWorldTest = ErpWorldTest<VelmoraWorld>;

} // namespace vl::test
