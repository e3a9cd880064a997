#pragma once

// A position in degrees; 0/0 stands for "no fix".

namespace vl::client {

struct GeoPoint {
    double latitude = 0;
    double longitude = 0;
};

} // namespace vl::client
