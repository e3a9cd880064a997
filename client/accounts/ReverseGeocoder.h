#pragma once

// The platform's reverse geocoder: the street address of a position. One
// lookup at a time; found or failed runs once, on the GUI thread, when it
// ends. This platform has none (the location view then keeps its "no
// service" text); tests use their own.

#include "client/accounts/GeoPoint.h"

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace vl::client {

struct GeoAddress {
    QString thoroughfare;
    QString subLocality;
    QString administrativeArea;
};

class ReverseGeocoder {
public:
    using Found = std::function<void(const GeoAddress&)>;
    using Failed = std::function<void()>;

    virtual ~ReverseGeocoder() = default;
    virtual bool busy() const = 0;
    virtual void lookup(const GeoPoint& point, Found found, Failed failed) = 0;
};

// Making the platform's geocoder failed.
class GeocoderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Makes the platform's geocoder: null when the platform offers none; throws
// GeocoderError when it offers one that cannot be made.
using GeocoderFactory = std::function<std::unique_ptr<ReverseGeocoder>()>;

} // namespace vl::client
