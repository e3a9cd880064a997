#pragma once

// The frame source of the running program: the image folder named by the
// environment variable VELMORA_CAMERA_FRAMES when it is set (a machine
// without a camera, a demonstration, a test), else the back camera. Null when
// the folder holds no image or there is no camera. GUI thread only.

#include "client/documents/camera/FrameSource.h"

#include <memory>

namespace vl::client {

std::unique_ptr<FrameSource> createDeviceFrameSource();

} // namespace vl::client
