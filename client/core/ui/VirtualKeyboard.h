#pragma once

// The platform's on-screen keyboard, where it has one; on a desktop without
// one these report false and do nothing. GUI thread only.

class QWidget;

namespace vl::client {

bool IsVirtualKeyboardVisible();
// Focuses control and asks for the keyboard.
void ShowVirtualKeyboard(QWidget* control);
void HideVirtualKeyboard();

} // namespace vl::client
