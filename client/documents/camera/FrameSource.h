#pragma once

// Where the barcode reader's pictures come from: the device's back camera, or
// a folder of image files where there is no camera. start() begins the flow
// of frameArrived signals, stop() ends it. The signal may be emitted on
// another thread (a camera's own); receivers connect with the automatic
// connection and are called on their own thread.

#include <QImage>
#include <QObject>

namespace vl::client {

class FrameSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void start() = 0;
    virtual void stop() = 0;

signals:
    void frameArrived(const QImage& frame);
};

} // namespace vl::client
