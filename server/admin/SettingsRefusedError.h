#pragma once

#include "core/Error.h"

namespace vl::server {

// The settings window's values hold one the next start would refuse; the
// message names the field, in Turkish, and nothing was written.
class SettingsRefusedError : public Error {
public:
    using Error::Error;
};

} // namespace vl::server
