#include "client/core/ui/VlImageList.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <array>

namespace vl::client {

namespace {

constexpr int kCameraIndex = 24;

// The platform's styles have no camera, and a key with neither caption nor
// icon says nothing: a camera drawn in the style's text colour.
QIcon cameraIcon()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QApplication::palette().color(QPalette::WindowText), 4));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(6, 18, 52, 36), 6, 6);
    painter.drawRect(QRectF(22, 10, 20, 8));
    painter.drawEllipse(QPointF(32, 36), 11, 11);
    painter.end();
    return QIcon(pixmap);
}

} // namespace

QIcon vlImageListIcon(int index)
{
    if (index == kCameraIndex)
        return cameraIcon();
    static constexpr std::array<QStyle::StandardPixmap, 15> kIcons = {
        QStyle::SP_FileDialogDetailedView, // 0 edit, search all, read
        QStyle::SP_ArrowRight,             // 1 next
        QStyle::SP_DialogOkButton,         // 2 OK
        QStyle::SP_DialogCancelButton,     // 3 cancel, delete
        QStyle::SP_DialogSaveButton,       // 4 save
        QStyle::SP_FileDialogInfoView,     // 5 card
        QStyle::SP_DialogApplyButton,      // 6 choose
        QStyle::SP_FileDialogContentsView, // 7 view, search
        QStyle::SP_DialogHelpButton,       // 8 details
        QStyle::SP_FileDialogNewFolder,    // 9 add, collect
        QStyle::SP_DialogCloseButton,      // 10 leave
        QStyle::SP_FileDialogListView,     // 11 movements
        QStyle::SP_ComputerIcon,           // 12 device
        QStyle::SP_DriveNetIcon,           // 13 server
        QStyle::SP_BrowserReload,          // 14 refresh
    };
    if (index < 0 || std::size_t(index) >= kIcons.size())
        return {};
    return QApplication::style()->standardIcon(kIcons[std::size_t(index)]);
}

} // namespace vl::client
