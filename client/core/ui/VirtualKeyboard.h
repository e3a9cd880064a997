#pragma once

// The platform's on-screen keyboard, where it has one; on a desktop without
// one these report false and do nothing. GUI thread only.

class QKeyEvent;
class QWidget;

namespace vl::client {

bool IsVirtualKeyboardVisible();
// Focuses control and asks for the keyboard.
void ShowVirtualKeyboard(QWidget* control);
void HideVirtualKeyboard();

// The windows' Escape, as the device's back key behaves: it first hides the
// on-screen keyboard. True when event was Escape and did so, accepted; the
// window then closes on the next Escape.
bool escapeHidesKeyboard(QKeyEvent* event);
// Escape hides the on-screen keyboard and is swallowed, for windows left
// only through their own keys; true when event was Escape, accepted.
bool swallowEscape(QKeyEvent* event);

} // namespace vl::client
