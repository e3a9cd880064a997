#pragma once

#include "records/WireError.h"

namespace vl::server {

// An upload carries more records than its method takes (UploadLimits); the
// transports answer it as too large (413). Still a stream the server will
// not read, so whatever refuses a malformed stream refuses this too.
class UploadTooLargeError : public records::WireError {
public:
    using WireError::WireError;
};

} // namespace vl::server
