#pragma once

// The administration windows of vlServer and vlPrint are laid out for the
// smallest office screen, 1024 x 768. A window asks for the size it would
// like; where the screen it opens on has less room it gets the screen's
// available area, less room for the window's frame, so its commands are
// never off the screen. GUI thread only.

#include <QSize>

class QWidget;

namespace vl {

// The room a window may take on the screen it opens on: its parent's screen,
// else its own; the frame's title bar and borders are left out.
QSize roomOnScreen(const QWidget* window);

// Resizes window to preferred bounded by roomOnScreen(). Call once the
// window's layout is built, before it is shown.
void resizeWithinScreen(QWidget* window, QSize preferred);

} // namespace vl
