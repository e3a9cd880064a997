/*
 * Draws over the base panel's face from texts read at paint time; footer and verification
 * positions count up from height(), so they follow the window's bottom edge.
 */
#include "admin/ui/TTaskPanelEx.h"

#include <QPainter>

namespace vl::server {

TTaskPanelEx::TTaskPanelEx(QWidget* parent)
    : TPanelEx(parent)
{
}

void TTaskPanelEx::paintContent(QPainter& painter)
{
    TPanelEx::paintContent(painter);
    painter.setPen(palette().color(QPalette::Text));
    if (!Content.isEmpty()) {
        const QFont body(HeaderFont.family(), 9);
        painter.setFont(body);
        const QFontMetrics metrics(body);
        int y = 55;
        // Each line moves y down by the font's height plus 2; nothing is wrapped, so a line has to
        // fit the width.
        for (const QString& line : Content.split(QLatin1Char('\n'))) {
            painter.drawText(QPoint(90, y + metrics.ascent()), line.trimmed());
            y += metrics.height() + 2;
        }
    }
    if (!Footer.isEmpty()) {
        painter.drawLine(0, height() - 40, width(), height() - 40);
        const QFont footer(RemarkFont.family(), RemarkFont.pointSize());
        painter.setFont(footer);
        // A footer glyph covers x 8 to 24, so the text then starts at 30 instead of 8.
        painter.drawText(QPoint(FooterGlyph.width() > 0 ? 30 : 8, height() - 16 + QFontMetrics(footer).ascent() / 2),
                         Footer);
    }
    if (!Verify.isEmpty())
        painter.drawLine(0, height() - 100, width(), height() - 100);
    if (FooterGlyph.width() > 0)
        painter.drawPixmap(QRect(8, height() - 18, 16, 16), FooterGlyph);
}

} // namespace vl::server
