#pragma once

#include "core/Error.h"

namespace vl {

// A report template that cannot be read or drawn: malformed XML, an unknown
// band or element, a field the data does not have, no GUI application for
// the fonts. The message names the template's line or the field.
class ReportError : public Error {
public:
    using Error::Error;
};

} // namespace vl
