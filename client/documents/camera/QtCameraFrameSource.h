#pragma once

// The device's camera through Qt Multimedia: the back camera (the first
// camera when none faces back) at its largest picture size, with continuous
// auto focus where the camera has it. The video sink's frames are handed to
// the thread this object lives on, converted to images and emitted there.

#include "client/documents/camera/FrameSource.h"

#include <QCameraDevice>

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

namespace vl::client {

class QtCameraFrameSource : public FrameSource {
    Q_OBJECT

public:
    explicit QtCameraFrameSource(const QCameraDevice& device, QObject* parent = nullptr);
    ~QtCameraFrameSource() override;

    // The back camera, else the first one; a null device when there is none.
    static QCameraDevice backCamera();

    void start() override;
    void stop() override;

private:
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QMediaCaptureSession> m_session;
};

} // namespace vl::client
