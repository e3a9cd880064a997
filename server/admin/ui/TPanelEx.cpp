/*
 * Paints the panel's face at fixed pixel positions from its public members; paintEvent opens one
 * painter and hands it to the virtual paintContent, where a subclass adds its own drawing.
 */
#include "admin/ui/TPanelEx.h"

#include <QPainter>

namespace vl::server {

TPanelEx::TPanelEx(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
}

void TPanelEx::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintContent(painter);
}

void TPanelEx::paintContent(QPainter& painter)
{
    if (!Glyph.isNull())
        painter.drawPixmap(QRect(16, 16, 32, 32), Glyph);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(66, 32, width() - 16, 32);
    painter.drawLine(0, height() - ButtonPanelHeight, width(), height() - ButtonPanelHeight);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(HeaderFont);
    // drawText takes a baseline, so adding the ascent makes 8 the top of the text.
    painter.drawText(QPoint(66, 8 + QFontMetrics(HeaderFont).ascent()), Header);
    painter.setPen(palette().color(QPalette::Text));
    painter.setFont(RemarkFont);
    painter.drawText(QPoint(76, 35 + QFontMetrics(RemarkFont).ascent()), Remark);
}

} // namespace vl::server
