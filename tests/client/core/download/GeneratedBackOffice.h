#pragma once

// A larger back office for comparing whole device databases: the standard
// fixture with every record kind the download writes field by field filled
// from fixed pools of awkward values (Turkish letters, surrogate pairs and
// lone surrogates, non-characters, texts filling their whole array, UTF-8
// read as Latin-1, halves for rounding, NaN and infinities, dates outside
// the calendar, extreme integers), the paged kinds spread over many pages.
// The same records on every call.

#include "FixtureAdapter.h"

#include <memory>

namespace vl::test {

std::shared_ptr<DownloadFixture> generatedFixture();

} // namespace vl::test
