#pragma once

#include "store/AdapterError.h"

namespace vl::server {

// The adapter's ERP has no such operation (a list or document kind the
// product lacks); callers may carry on without it.
class NotSupportedError : public AdapterError {
public:
    using AdapterError::AdapterError;
};

} // namespace vl::server
