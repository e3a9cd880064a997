#pragma once

// Every screen of the client to walk on the screen fixture: each registered
// screen (opened through the registry, with the fixture's stored documents
// where it takes one, new and stored), the shell's own windows and the
// dialogs screens make directly. A screen newly registered must be added
// here (the layout test checks that none is missing).

#include "ScreenTour.h"

#include <vector>

namespace vl::test {

const std::vector<ScreenCase>& screenCases();

} // namespace vl::test
