#pragma once

// A button caption longer than the button may be wide, broken at its spaces
// into lines instead of being elided or pushing the window past the screen.
// GUI thread only.

class QAbstractButton;

namespace vl::client {

// Breaks button's caption into as few lines as keep the button within width,
// each line about as long as the others. A caption that fits stays on one
// line; a single word wider than width stays whole on its own line.
void wrapCaption(QAbstractButton* button, int width);

} // namespace vl::client
