#pragma once

// Entry fields for numbers typed by a person, on the devices and in the
// administration grids: one rule (TypedNumber) for every such field. A typed
// ',' or '.' is the decimal point; a keystroke or paste the field refuses is
// never dropped silently: the field beeps and says beside itself what it
// takes (NumberHint), naming itself by its caption. A refused second
// separator leaves the field marked, with its hint, until its text is a
// number the person meant (TypedNumberDoubt); meanwhile Return does not take
// it and numberFieldReady() refuses it. GUI thread only.

#include "core/TypedNumber.h"

#include <QString>

class QLineEdit;
class QSpinBox;
class QWidget;

namespace vl {

class NumberHint;

// Gives edit the number validator of this kind and the word on refusals.
// caption names the field in them; without one, the text of the label whose
// buddy the field (or a box holding it) is, and "Bu alana" when there is none.
void setUpNumberField(QLineEdit* edit, TypedNumber::Kind kind = {}, const QString& caption = {});

// The field's hint as a row of parent's layout (NumberHint::place) that
// keeps the room of the longest thing the field may tell, so that nothing
// below it moves when the hint comes or goes. After setUpNumberField.
NumberHint* placeNumberHint(QLineEdit* field, QWidget* parent);

// A spin box's refused keystroke ("," or a number out of its range) is told
// like a number field's, naming caption and the box's range.
void setUpNumberBox(QSpinBox* box, const QString& caption);

// A number pad's key that the field refused: attempted is the text it would
// have made. Told like a refused keystroke.
void refuseNumberEdit(QLineEdit* field, const QString& attempted);

// Whether the field's number may be taken now. While a refused separator
// leaves it in doubt: the field brought into sight (its tab shown) with the
// focus, a beep, the hint again, and false.
bool numberFieldReady(QLineEdit* field);

// Whether every number field of window (not of the windows it opened) may
// be taken now: the first one in doubt is told as numberFieldReady tells it.
// For a command that takes the window's fields together.
bool numberFieldsReady(QWidget* window);

} // namespace vl
