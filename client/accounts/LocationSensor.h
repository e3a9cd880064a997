#pragma once

// The device's location receiver as the visit menu and the location view
// use it. start() reports every position the receiver gives to onFix, on
// the GUI thread, until stop(); starting again replaces the handler. A
// receiver that does not exist simply never reports. The platform form is
// PlatformLocationSensor; tests feed positions of their own.

#include "client/accounts/GeoPoint.h"

#include <functional>

namespace vl::client {

class LocationSensor {
public:
    using Fix = std::function<void(const GeoPoint&)>;

    virtual ~LocationSensor() = default;
    virtual void start(Fix onFix) = 0;
    virtual void stop() = 0;
};

} // namespace vl::client
