#pragma once

// A stand-in camera for machines without one: plays the images of a folder
// (PNG, JPEG, BMP) in file name order, one every interval, starting again
// after the last. An image file that cannot be read is skipped. Lives and
// emits on the thread that created it.

#include "client/documents/camera/FrameSource.h"

#include <QStringList>
#include <QTimer>

#include <chrono>

namespace vl::client {

class ImageFileFrameSource : public FrameSource {
    Q_OBJECT

public:
    explicit ImageFileFrameSource(const QString& folder,
                                  std::chrono::milliseconds interval = std::chrono::milliseconds(100),
                                  QObject* parent = nullptr);

    // The folder holds at least one image file.
    bool hasFrames() const { return !m_files.isEmpty(); }

    void start() override;
    void stop() override;
    // Emits the next image at once (the timer calls it too).
    void nextFrame();

private:
    QStringList m_files;
    qsizetype m_next = 0;
    QTimer m_timer;
};

} // namespace vl::client
