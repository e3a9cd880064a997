#pragma once

// The look of every client window: one touch style sheet with large hit
// targets (buttons, edits, lists, check boxes, spin and date boxes sized for
// a finger), an optional colour scheme on top of it, and kinetic scrolling
// for lists and scroll areas. Fields show the start of their text when not
// edited (FieldStartInSight), and the wheel scrolls pages, never a box's
// value (WheelScrollsPage). GUI thread only; needs the QApplication.

class QAbstractScrollArea;
class QLabel;
class QLineEdit;
class QScrollArea;
class QString;
class QWidget;

namespace vl::client {

// Applies the touch sheet with the colour scheme of that name (CORALCRYSTAL,
// DIAMOND, JET, STERLING, VAPOR; "" for none), and the touch style and input
// filters once. False, applying the sheet alone, when the program has no
// scheme of that name.
bool applyShellStyle(const QString& schemeName);

// Lets a finger (or the mouse) drag the area's content with momentum.
void enableKineticScrolling(QAbstractScrollArea* area);
// A frameless scroll area, owned by parent, that shows content at its full
// width and scrolls it with a finger.
QScrollArea* makeTouchScrollArea(QWidget* content, QWidget* parent);

// The coloured title band at the top of a window; a title too long for the
// width wraps at its spaces.
QLabel* makeHeaderBand(const QString& title, QWidget* parent);

// A button inside a password field that shows the typed text while on.
void addShowPasswordButton(QLineEdit* edit);

} // namespace vl::client
