#pragma once

// The camera barcode reader without its window: frames from a FrameSource,
// every fourth one decoded on a pool of one worker thread while later frames
// are only shown, the last code read, and the list of codes the user
// collects (the same code may be collected more than once).
//
// Threads: the object lives on the GUI thread and is used there only; the
// decoder runs on the worker, on a copy of the frame. A decode result comes
// back to the GUI thread as a queued call and is dropped once close() ran.
// close() (also run by the destructor) stops the frames and waits for a
// running decode to end.
//
// Without a frame source (no camera) no frame ever arrives; collecting,
// removing and the list still work.

#include "client/documents/camera/BarcodeDecoder.h"
#include "client/documents/camera/FrameSource.h"

#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>

namespace vl::client {

class ReadBarkodLogic : public QObject {
    Q_OBJECT

public:
    ReadBarkodLogic(std::unique_ptr<FrameSource> source, std::shared_ptr<const BarcodeDecoder> decoder,
                    QObject* parent = nullptr);
    ~ReadBarkodLogic() override;

    bool hasCamera() const { return m_source != nullptr; }

    // Switches the frames on after delay (the camera settles first); from
    // then on frames may be decoded.
    void start(std::chrono::milliseconds delay = std::chrono::seconds(1));
    // Ends decoding and the frames; waits for a running decode. Idempotent.
    void close();

    bool active() const { return m_active.load(); }
    bool scanInProgress() const { return m_scanInProgress.load(); }
    int frameCount() const { return m_frameCount; }
    const QString& lastBarkod() const { return m_lastBarkod; }

    // Appends the last code read; false (nothing changes) before any code was read.
    bool collect();
    // Removes the collected code at index; false for an index outside the list.
    bool remove(int index);
    const QStringList& codes() const { return m_codes; }
    // "(n)", n the number of collected codes.
    QString countText() const;

signals:
    // A frame to show (every frame that arrives while the reader is open).
    void frameShown(const QImage& frame);
    // A code was read from a frame.
    void barkodRead(const QString& text);
    void codesChanged();

private:
    void onFrame(const QImage& frame);
    void onDecoded(const QString& text);

    std::unique_ptr<FrameSource> m_source;
    std::shared_ptr<const BarcodeDecoder> m_decoder;
    QThreadPool m_pool;
    QTimer m_startTimer;
    // Written by the GUI thread and read by the decode's end, hence atomic.
    std::atomic<bool> m_active{false};
    // Set by the GUI thread before a decode, cleared by the worker after it.
    std::atomic<bool> m_scanInProgress{false};
    bool m_closed = false;
    int m_frameCount = 0;
    QString m_lastBarkod;
    QStringList m_codes;
};

} // namespace vl::client
