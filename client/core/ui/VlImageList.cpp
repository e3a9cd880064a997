#include "client/core/ui/VlImageList.h"

#include <QApplication>
#include <QStyle>

#include <array>

namespace vl::client {

QIcon vlImageListIcon(int index)
{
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
