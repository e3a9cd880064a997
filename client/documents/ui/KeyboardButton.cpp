/*
 * Switches the on-screen keyboard on or off, asking for its present state at each click.
 */
#include "client/documents/ui/KeyboardButton.h"

#include "client/core/ui/VirtualKeyboard.h"

#include <QApplication>

namespace vl::client {

KeyboardButton::KeyboardButton(QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(QStringLiteral("kbdButton"));
    setText(QStringLiteral("Klavye"));
    // Without this a click could move the focus here, and focusWidget() would no longer be the
    // field being typed in.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this, [] {
        if (IsVirtualKeyboardVisible())
            HideVirtualKeyboard();
        else
            ShowVirtualKeyboard(QApplication::focusWidget());
    });
}

} // namespace vl::client
