/*
 * Puts a square icon from the program's image list on a button and, for a QToolButton, chooses
 * where the caption stands.
 */
#include "client/core/ui/ButtonImage.h"

#include "client/core/ui/VlImageList.h"

#include <QAbstractButton>
#include <QToolButton>

namespace vl::client {

void SetButtonImage(QAbstractButton* Button, int Index, int Size, int Align)
{
    Button->setIcon(vlImageListIcon(Index));
    Button->setIconSize(QSize(Size, Size));
    // Only QToolButton has this style setting; any Align other than 1 puts the text beside the
    // icon.
    if (auto* tool = qobject_cast<QToolButton*>(Button))
        tool->setToolButtonStyle(Align == 1 ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
}

} // namespace vl::client
