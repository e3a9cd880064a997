#pragma once

#include "core/Error.h"

namespace vl::records {

// A stream or value that does not follow the record format: a malformed
// upload, a corrupt zlib stream, a number that cannot go into SQL text, a
// query without a column a record needs. The message names the record kind
// and the lengths involved, so it can go back to the device as it stands.
class WireError : public vl::Error {
public:
    using Error::Error;
};

} // namespace vl::records
