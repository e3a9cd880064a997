#pragma once

// The back control in the header of a screen that has no close command of
// its own: the device's hardware back key, put on the screen for a device
// without one. It presses Escape where the key would arrive (the window's
// focused control, else the window), so it does exactly what Escape does on
// that screen, and it takes no focus itself. GUI thread only.

class QToolButton;
class QWidget;

namespace vl::client {

// A "Geri" button, owned by parent, that presses Escape on window.
QToolButton* makeBackButton(QWidget* window, QWidget* parent);

// The header row of a screen without a close command: the back control
// left of header (a title band made by makeHeaderBand or the like).
QWidget* withBackButton(QWidget* header, QWidget* window);

// Sends Escape, pressed and released, as the hardware key would.
void pressEscape(QWidget* window);

} // namespace vl::client
