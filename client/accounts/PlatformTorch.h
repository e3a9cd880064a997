#pragma once

// The back camera's torch through Qt Multimedia: the default video input,
// switched on only when it has a torch. A machine without a camera (or a
// camera without a torch) has no flash. GUI thread only.

#include "client/accounts/Torch.h"

#include <memory>

class QCamera;

namespace vl::client {

class PlatformTorch : public Torch {
public:
    PlatformTorch();
    ~PlatformTorch() override;

    bool hasFlash() const override;
    void setTorch(bool on) override;

private:
    std::unique_ptr<QCamera> m_camera;
};

} // namespace vl::client
