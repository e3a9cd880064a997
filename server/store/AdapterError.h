#pragma once

#include "core/Error.h"

namespace vl::server {

// An adapter operation failed: the ERP rejected a statement, a connection was
// lost, an operation is not supported by this ERP. The message is what the
// log and the device see; it never holds a password or a card number.
class AdapterError : public vl::Error {
public:
    using Error::Error;
};

} // namespace vl::server
