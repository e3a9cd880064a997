#pragma once

// The camera barcode reader: the live picture, the last code read, and a
// list of collected codes handed to the caller. The caller creates it,
// connects onAddBarkod and open()s it; "finish" emits onAddBarkod with the
// collected codes (possibly none) and closes, "leave" closes without it. The
// form deletes itself when closed; closing waits for a running decode and
// drops its result. Without a camera (and without VELMORA_CAMERA_FRAMES) it
// shows "Kamera Bulunamadı" and only leave and finish work. GUI thread only.

#include "client/documents/camera/BarcodeDecoder.h"
#include "client/documents/camera/FrameSource.h"

#include <QDialog>
#include <QStringList>

#include <chrono>
#include <memory>

class QLabel;
class QListWidget;
class QToolButton;

namespace vl::client {

class CameraView;
class ReadBarkodLogic;

class TReadBarkodForm : public QDialog {
    Q_OBJECT

public:
    // The device's frame source and the ZXing decoder.
    explicit TReadBarkodForm(QWidget* parent = nullptr);
    // source may be null (no camera); frames are decoded from startDelay
    // after the form is first shown.
    TReadBarkodForm(std::unique_ptr<FrameSource> source, std::shared_ptr<const BarcodeDecoder> decoder,
                    std::chrono::milliseconds startDelay, QWidget* parent = nullptr);

    void done(int result) override;

signals:
    // The collected codes in the order collected; valid during the call.
    void onAddBarkod(const QStringList& codes);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void collect();
    void removeSelected();
    void finish();
    void refreshCodes();

    ReadBarkodLogic* m_logic;
    std::chrono::milliseconds m_startDelay;
    bool m_started = false;
    CameraView* m_view;
    QToolButton* m_removeButton;
    QToolButton* m_collectButton;
    QToolButton* m_leaveButton;
    QToolButton* m_finishButton;
    QLabel* m_barLabel;
    QLabel* m_cntLabel;
    QListWidget* m_bkList;
};

} // namespace vl::client
