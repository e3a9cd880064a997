#pragma once

// The fixture of the Mikro adapter's tests on the SQL Server double and a
// real SQL Server (ErpWorldTest).

#include "ErpWorldTest.h"
#include "MikroWorld.h"

namespace vl::test {

using MikroWorldTest = ErpWorldTest<MikroWorld>;

} // namespace vl::test
