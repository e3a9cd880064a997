#pragma once

// A failure of the Bluetooth layer (connect, send); message() carries the
// text the user is shown after "Hata: ".

#include "core/Error.h"

namespace vl::client {

class BluetoothError : public vl::Error {
public:
    using Error::Error;
};

} // namespace vl::client
