#include "client/core/ui/VirtualKeyboard.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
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

bool escapeHidesKeyboard(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape || !IsVirtualKeyboardVisible())
        return false;
    event->accept();
    HideVirtualKeyboard();
    return true;
}

bool swallowEscape(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape)
        return false;
    event->accept();
    HideVirtualKeyboard();
    return true;
}

} // namespace vl::client
