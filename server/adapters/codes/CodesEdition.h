#pragma once

// The two editions of Codes, whose document tables differ in a few columns:
// [CODES] MARKET 1 is the market edition, any other value the standard one.

namespace vl::server {

enum class CodesEdition { Market, Standard };

} // namespace vl::server
