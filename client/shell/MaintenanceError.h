#pragma once

// Work on the database file itself failed (a backup or restore copy, a file
// still in use). The message names the file and the platform's reason; it
// has not been shown yet. Errors of the database module stay DbError.

#include "core/Error.h"

namespace vl::client {

class MaintenanceError : public vl::Error {
public:
    using Error::Error;
};

} // namespace vl::client
