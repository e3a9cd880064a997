#pragma once

#include "core/Error.h"

namespace vl::print {

// A print job that could not be handed to the print server: no connection,
// a failed write, no reply in time. message() is the text the device shows
// under the title "Hata".
class PrintJobError : public vl::Error {
public:
    using Error::Error;
};

} // namespace vl::print
