/*
 * Delivers camera pictures as images. The capture session links the camera to the video sink, and
 * each frame the sink reports is converted and emitted as frameArrived. The constructor only wires
 * this up; pictures flow between start and stop.
 */
#include "client/documents/camera/QtCameraFrameSource.h"

#include <QCamera>
#include <QCameraFormat>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace vl::client {

namespace {

// The format with the most pixels: the sharpest picture for the decoder.
QCameraFormat largestFormat(const QCameraDevice& device)
{
    QCameraFormat best;
    for (const QCameraFormat& format : device.videoFormats()) {
        const QSize size = format.resolution();
        const QSize bestSize = best.resolution();
        // Compared by area in 64 bits: 1920 x 1080 (2073600) beats 1280 x 720 (921600). On a tie
        // the format listed first stays.
        if (best.isNull() || qint64(size.width()) * size.height() > qint64(bestSize.width()) * bestSize.height())
            best = format;
    }
    return best;
}

} // namespace

QtCameraFrameSource::QtCameraFrameSource(const QCameraDevice& device, QObject* parent)
    : FrameSource(parent)
    , m_camera(std::make_unique<QCamera>(device))
    , m_sink(std::make_unique<QVideoSink>())
    , m_session(std::make_unique<QMediaCaptureSession>())
{
    const QCameraFormat format = largestFormat(device);
    // A device that lists no formats leaves the camera on its default one.
    if (!format.isNull())
        m_camera->setCameraFormat(format);
    if (m_camera->isFocusModeSupported(QCamera::FocusModeAuto))
        m_camera->setFocusMode(QCamera::FocusModeAuto);
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(m_sink.get());
    // Passing this as context runs the lambda on this object's thread and ends the connection with
    // the object. Frames that cannot be converted are dropped, so receivers get no null image from
    // here.
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        QImage image = frame.toImage();
        if (!image.isNull())
            emit frameArrived(image);
    });
}

// Stops the camera while session and sink still exist; the members are then destroyed in reverse
// order, session first and camera last.
QtCameraFrameSource::~QtCameraFrameSource()
{
    m_camera->stop();
}

QCameraDevice QtCameraFrameSource::backCamera()
{
    const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
    for (const QCameraDevice& camera : cameras) {
        if (camera.position() == QCameraDevice::BackFace)
            return camera;
    }
    return cameras.isEmpty() ? QCameraDevice() : cameras.first();
}

void QtCameraFrameSource::start()
{
    m_camera->start();
}

void QtCameraFrameSource::stop()
{
    m_camera->stop();
}

} // namespace vl::client
