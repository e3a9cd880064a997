/*
 * Paints camera frames, or a notice in their place, under a grid and a blinking label. showFrame
 * and showNotice store what they are given and ask for a repaint; paintEvent then chooses between
 * the two, and a notice that is not empty wins. The label is a child widget, so it blinks through
 * its own opacity effect and is not drawn by paintEvent.
 */
#include "client/documents/ui/CameraView.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QSequentialAnimationGroup>

namespace vl::client {

namespace {

constexpr int kGridStep = 25;
constexpr int kGridMark = 100;

// One second of opacity change; parent owns the animation.
QPropertyAnimation* fade(QGraphicsOpacityEffect* effect, double from, double to, QObject* parent)
{
    auto* animation = new QPropertyAnimation(effect, "opacity", parent);
    animation->setDuration(1000);
    animation->setStartValue(from);
    animation->setEndValue(to);
    return animation;
}

} // namespace

CameraView::CameraView(QWidget* parent)
    : QWidget(parent)
    , m_scanning(new QLabel(QStringLiteral("Taranıyor"), this))
{
    setObjectName(QStringLiteral("cameraView"));
    setMinimumHeight(240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_scanning->setObjectName(QStringLiteral("taraniyorLabel"));
    m_scanning->setAlignment(Qt::AlignCenter);
    m_scanning->setStyleSheet(QStringLiteral("color: white; font-size: 24pt; font-weight: bold;"));
    auto* effect = new QGraphicsOpacityEffect(m_scanning);
    m_scanning->setGraphicsEffect(effect);
    // Brightening and dimming follow each other, two seconds a round. Starting the second where
    // the first ends keeps the opacity from jumping, and the loop count of -1 repeats it without
    // end.
    auto* blink = new QSequentialAnimationGroup(this);
    blink->addAnimation(fade(effect, 0.2, 1.0, blink));
    blink->addAnimation(fade(effect, 1.0, 0.2, blink));
    blink->setLoopCount(-1);
    blink->start();
}

void CameraView::showFrame(const QImage& frame)
{
    m_frame = frame;
    update();
}

void CameraView::showNotice(const QString& text)
{
    m_notice = text;
    // Nothing shows the label again, so a notice ends the blinking word for the life of the view.
    m_scanning->hide();
    update();
}

void CameraView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // Returning here leaves out picture and grid, so frames that arrive after a notice are stored
    // but not seen.
    if (!m_notice.isEmpty()) {
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setPointSize(20);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_notice);
        return;
    }
    if (!m_frame.isNull())
        painter.drawImage(rect(), m_frame);
    // Lines at x = 0, 100, 200 are 2 wide with alpha 200; those between, such as 25, 50 and 75,
    // are 1 wide with alpha 90. The grid is drawn after the frame so that it lies on top, and it
    // shows on black before the first frame.
    for (int x = 0; x < width(); x += kGridStep) {
        painter.setPen(QPen(QColor(255, 255, 255, x % kGridMark == 0 ? 200 : 90), x % kGridMark == 0 ? 2 : 1));
        painter.drawLine(x, 0, x, height());
    }
    for (int y = 0; y < height(); y += kGridStep) {
        painter.setPen(QPen(QColor(255, 255, 255, y % kGridMark == 0 ? 200 : 90), y % kGridMark == 0 ? 2 : 1));
        painter.drawLine(0, y, width(), y);
    }
}

void CameraView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The label is in no layout, so it is fitted to the view by hand to keep its word centred.
    m_scanning->setGeometry(rect());
}

} // namespace vl::client
