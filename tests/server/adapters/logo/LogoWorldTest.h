#pragma once

// The fixture of the LOGO adapter's tests on the SQL Server double and a
// real SQL Server (ErpWorldTest).

#include "ErpWorldTest.h"
#include "LogoWorld.h"

namespace vl::test {

using LogoWorldTest = ErpWorldTest<LogoWorld>;

} // namespace vl::test
