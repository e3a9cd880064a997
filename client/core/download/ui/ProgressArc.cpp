#include "client/core/download/ui/ProgressArc.h"

#include <QPainter>
#include <QPen>

namespace vl::client {

ProgressArc::ProgressArc(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(120, 120);
}

void ProgressArc::setStartAngle(double degrees)
{
    m_start = degrees;
    update();
}

void ProgressArc::setEndAngle(double degrees)
{
    m_end = degrees;
    update();
}

void ProgressArc::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(width(), height()) - 12;
    const QRectF box((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    painter.setPen(QPen(palette().mid(), 6));
    painter.drawEllipse(box);
    painter.setPen(QPen(palette().highlight(), 10, Qt::SolidLine, Qt::RoundCap));
    // The angles count clockwise from three o'clock as the screen's y axis
    // runs down; Qt counts the other way, in sixteenths of a degree.
    painter.drawArc(box, qRound(-m_start * 16.0), qRound(-m_end * 16.0));
}

} // namespace vl::client
