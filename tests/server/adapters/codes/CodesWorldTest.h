#pragma once

// The fixture of the Codes adapter's tests on the SQL Server double and a
// real SQL Server (ErpWorldTest).

#include "CodesWorld.h"
#include "ErpWorldTest.h"

namespace vl::test {

using CodesWorldTest = ErpWorldTest<CodesWorld>;

} // namespace vl::test
