#pragma once

// The torch of the device's back camera. hasFlash() tells whether there is
// one to switch; setTorch() on a device without one does nothing. The
// platform form is PlatformTorch; tests use their own.

namespace vl::client {

class Torch {
public:
    virtual ~Torch() = default;
    virtual bool hasFlash() const = 0;
    virtual void setTorch(bool on) = 0;
};

} // namespace vl::client
