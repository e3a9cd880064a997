/*
 * Chooses the frame source at run time and hands its ownership to the caller.
 */
#include "client/documents/camera/DeviceFrameSource.h"

#include "client/documents/camera/ImageFileFrameSource.h"
#include "client/documents/camera/QtCameraFrameSource.h"

namespace vl::client {

std::unique_ptr<FrameSource> createDeviceFrameSource()
{
    const QString folder = qEnvironmentVariable("VELMORA_CAMERA_FRAMES");
    if (!folder.isEmpty()) {
        auto files = std::make_unique<ImageFileFrameSource>(folder);
        // Once the variable is set the camera is not tried, even when the folder has no images.
        if (!files->hasFrames())
            return nullptr;
        return files;
    }
    const QCameraDevice camera = QtCameraFrameSource::backCamera();
    if (camera.isNull())
        return nullptr;
    return std::make_unique<QtCameraFrameSource>(camera);
}

} // namespace vl::client
