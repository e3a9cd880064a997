/*
 * Turns a stored keyboard number into Qt input hints for an edit.
 */
#include "client/core/settings/InputHints.h"

namespace vl::client {

Qt::InputMethodHints KeyboardTypeFromSetting(int setting)
{
    return setting == 1 ? Qt::ImhFormattedNumbersOnly : Qt::ImhNone;
}

} // namespace vl::client
