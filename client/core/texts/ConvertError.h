#pragma once

// A text that should hold a number or a date and does not (a typed amount, a
// settings value, a discount list), or a number that cannot be written (NaN,
// an infinity). The message names the offending text.

#include "core/Error.h"

namespace vl::client {

class ConvertError : public vl::Error {
public:
    using Error::Error;
};

} // namespace vl::client
