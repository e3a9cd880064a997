#pragma once

// Puts icon Index of the program's icon list on a button as a Size x Size
// picture: Align 2 left of the text, Align 1 above it (a QToolButton shows
// the text under the picture; other buttons keep the picture on the left).

class QAbstractButton;

namespace vl::client {

void SetButtonImage(QAbstractButton* Button, int Index, int Size, int Align);

} // namespace vl::client
