/*
 * Passes requests to Qt's application-wide input method; the Escape helpers also tell the caller
 * whether the key was used up.
 */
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
    // Visibility is tested before swallowEscape() hides the keyboard; with none up, Escape returns
    // false and the event stays untouched.
    return event->key() == Qt::Key_Escape && IsVirtualKeyboardVisible() && swallowEscape(event);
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
