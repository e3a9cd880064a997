#pragma once

#include "adapters/base/DatabaseError.h"

namespace vl::server {

// An import script that the ERP refused and that ExecQuery has already saved
// under SQL/HATA with the message on top. Callers let it pass without saving
// the script a second time; the remote call fails so the device sends the
// document again.
class ScriptRejected : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

} // namespace vl::server
