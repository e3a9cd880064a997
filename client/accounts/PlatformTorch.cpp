/*
 * Looks at the default video input once, at construction, and keeps and starts its camera only if
 * that can light a torch; a null m_camera means no flash, and setTorch then does nothing.
 */
#include "client/accounts/PlatformTorch.h"

#include <QCamera>
#include <QMediaDevices>

namespace vl::client {

PlatformTorch::PlatformTorch()
{
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull())
        return;
    auto camera = std::make_unique<QCamera>(device);
    if (!camera->isTorchModeSupported(QCamera::TorchOn))
        return;
    m_camera = std::move(camera);
    m_camera->start();
}

PlatformTorch::~PlatformTorch() = default;

bool PlatformTorch::hasFlash() const
{
    return m_camera != nullptr;
}

void PlatformTorch::setTorch(bool on)
{
    if (m_camera)
        m_camera->setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff);
}

} // namespace vl::client
