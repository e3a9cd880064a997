#pragma once

#include "core/Error.h"

namespace vl {

// An amount that cannot be counted in whole kuruş: not a number, infinite,
// or too large for a double to hold every kuruş. The message names the
// figure (in the words the screens and printouts use) and its value.
class AmountError : public Error {
public:
    using Error::Error;
};

} // namespace vl
