#pragma once

// A stock card's picture at full size: the picture at its own pixel size,
// but never wider or higher than the visible area (a larger one is scaled
// down, keeping its shape); "Kapat" closes. It deletes itself when closed.
// GUI thread only.

#include <QDialog>
#include <QImage>

class QLabel;
class QScrollArea;

namespace vl::client {

class TviewPictureForm : public QDialog {
    Q_OBJECT

public:
    explicit TviewPictureForm(const QImage& picture, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitPicture();

    QImage m_picture;
    QScrollArea* m_scroll;
    QLabel* m_imV;
};

// Opens a TviewPictureForm of picture over parent and returns at once.
TviewPictureForm* PictureView(const QImage& picture, QWidget* parent = nullptr);

} // namespace vl::client
