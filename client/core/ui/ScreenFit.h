#pragma once

// The device's screen is small and has no window manager to move a window
// that is too big: every top-level window of the client opens no larger than
// the main window (kMainWindowSize), or the screen when that is smaller, and
// never grows past it; within that it is as high as its content needs. What does not fit must scroll inside the window
// (makeTouchScrollArea). Installed once on the application, it looks after
// every window when it is shown, so a new window needs nothing of its own.
// GUI thread only.

#include <QSize>

class QApplication;
class QWidget;

namespace vl::client {

inline constexpr QSize kMainWindowSize{480, 800};

// The largest a window may be on the screen it is shown on.
QSize deviceWindowLimit(const QWidget* window);

// Bounds window to deviceWindowLimit (maximum size and current size), and
// makes it as high as its layout needs at its width, within that bound.
void keepToScreen(QWidget* window);

// Calls keepToScreen for every top-level window as it is shown.
void installScreenFit(QApplication& app);

} // namespace vl::client
