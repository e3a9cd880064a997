#pragma once

#include "store/AdapterError.h"

namespace vl::server {

// The ERP database refused a statement (a syntax error, a constraint, a
// conversion, an error a script raises itself). The message is the
// database's own text; it never holds the connection's password.
class DatabaseError : public AdapterError {
public:
    using AdapterError::AdapterError;
};

} // namespace vl::server
