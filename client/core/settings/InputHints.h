#pragma once

#include <Qt>

namespace vl::client {

// The keyboard an edit asks for under a keyboard setting (TActiveUser
// FBarkodKB, FFiyatKB, FMiktarKB): the number pad for 1, the default keyboard
// for any other value.
Qt::InputMethodHints KeyboardTypeFromSetting(int setting);

} // namespace vl::client
