#pragma once

// Entry fields for numbers typed by a person: digits and one '.', nothing
// else (no grouping, so "12,5" cannot become 125), with the keyboard the
// salesperson's keyboard setting asks for. GUI thread only.

class QLineEdit;

namespace vl::client {

// keyboardSetting: TActiveUser FMiktarKB, FFiyatKB or FBarkodKB.
void setUpNumberEntry(QLineEdit* edit, int keyboardSetting);

} // namespace vl::client
