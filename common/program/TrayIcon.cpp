/*
 * Paints one centred bold letter on a filled square and wraps it as an icon.
 */
#include "program/TrayIcon.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QString>

namespace vl {

QIcon trayIcon(QChar letter)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor(0x1f, 0x4e, 0x79));
    QPainter painter(&pixmap);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    // Set in pixels, not points, so screen resolution cannot change the letter's share of the
    // square.
    font.setPixelSize(24);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString(letter));
    return QIcon(pixmap);
}

} // namespace vl
