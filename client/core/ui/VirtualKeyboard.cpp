#include "client/core/ui/VirtualKeyboard.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QWidget>

namespace vl::client {

bool IsVirtualKeyboardVisible()
{
    return QGuiApplication::inputMethod()->isVisible();
}

void ShowVirtualKeyboard(QWidget* control)
{
    if (control)
        control->setFocus();
    QGuiApplication::inputMethod()->show();
}

void HideVirtualKeyboard()
{
    QGuiApplication::inputMethod()->hide();
}

} // namespace vl::client
