#pragma once

// The live picture of the barcode reader: the latest frame stretched over the
// whole area under a white aiming grid (a line every 25 pixels, a stronger
// one every 100), with the blinking word "Taranıyor". Without a camera it
// shows a notice instead of the picture. GUI thread only.

#include <QImage>
#include <QWidget>

class QLabel;

namespace vl::client {

class CameraView : public QWidget {
    Q_OBJECT

public:
    explicit CameraView(QWidget* parent = nullptr);

    void showFrame(const QImage& frame);
    // Replaces the picture and the blinking word by text.
    void showNotice(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage m_frame;
    QString m_notice;
    QLabel* m_scanning;
};

} // namespace vl::client
