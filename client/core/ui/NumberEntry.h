#pragma once

// Entry fields for numbers typed by a person on the device: the one rule of
// typed numbers (core/ui/NumberField.h: a typed ',' or '.' is the decimal
// point, once; a refused keystroke is told, never dropped silently), with
// the keyboard the salesperson's keyboard setting asks for. GUI thread only.

#include "core/TypedNumber.h"

#include <QString>

class QLineEdit;

namespace vl::client {

// keyboardSetting: TActiveUser FMiktarKB, FFiyatKB or FBarkodKB. The field
// takes no sign unless kind says so; caption names it in its hints
// (setUpNumberField).
void setUpNumberEntry(QLineEdit* edit, int keyboardSetting, TypedNumber::Kind kind = {}, const QString& caption = {});

} // namespace vl::client
