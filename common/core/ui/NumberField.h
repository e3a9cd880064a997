#pragma once

// Entry fields for numbers typed by a person, on the devices and in the
// administration grids: one rule (TypedNumber) for every such field. A typed
// ',' or '.' is the decimal point; a keystroke or paste the field refuses is
// never dropped silently: the field beeps and says beside itself what it
// takes. GUI thread only.

#include "core/TypedNumber.h"

class QLineEdit;
class QWidget;

namespace vl {

// Gives edit the number validator of this kind and the word on refusals.
void setUpNumberField(QLineEdit* edit, TypedNumber::Kind kind = {});

// Tells the person at field why their input was not taken (a number pad's
// key, a refused edit): a beep and the kind's hint beside the field.
void showNumberHint(QWidget* field, TypedNumber::Kind kind);

} // namespace vl
