#pragma once

namespace vl::client {

// The cash part of a collection line.
struct TNakitData {
    double Tutari = 0;
};

} // namespace vl::client
