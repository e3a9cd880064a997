/*
 * Lays out and paints a label's plain text with its own QTextLayout, so that a word longer than
 * the line can break inside. Measuring and painting both go through layOut with the width left
 * inside textMargins, so the height given to a layout is the height the drawn lines take.
 */
#include "client/core/ui/NameLabel.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace vl::client {

NameLabel::NameLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

QSize NameLabel::minimumSizeHint() const
{
    // One character a line is the least room the text can take.
    const QMargins m = textMargins();
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(QLatin1Char('W')) + m.left() + m.right(),
            metrics.height() + m.top() + m.bottom()};
}

int NameLabel::heightForWidth(int width) const
{
    const QMargins m = textMargins();
    QTextLayout layout(text(), font());
    // Rounded up, because a dropped fraction of a pixel could cut the last line.
    const int textHeight = int(std::ceil(layOut(layout, width - m.left() - m.right())));
    return std::max(textHeight, QFontMetrics(font()).height()) + m.top() + m.bottom();
}

void NameLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = rect().marginsRemoved(textMargins());
    QTextLayout layout(text(), font());
    const qreal height = layOut(layout, room.width());
    qreal top = room.top();
    // A text taller than the room gets a negative offset: 30 pixels in a room of 20 start 5 above
    // it and lose as much below.
    if (alignment() & Qt::AlignVCenter)
        top += (room.height() - height) / 2;
    else if (alignment() & Qt::AlignBottom)
        top += room.height() - height;
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, QPointF(room.left(), top));
}

qreal NameLabel::layOut(QTextLayout& layout, int width) const
{
    QTextOption option(alignment());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Margins wider than the label would leave a width of zero or less, so at least one pixel
        // is used.
        line.setLineWidth(std::max(width, 1));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

QMargins NameLabel::textMargins() const
{
    const int extra = margin();
    return contentsMargins() + QMargins(extra, extra, extra, extra);
}

} // namespace vl::client
