/*
 * Applies the shared number rules first and the keyboard setting last, so the setting's input
 * hints are the ones that stay.
 */
#include "client/core/ui/NumberEntry.h"

#include "client/core/settings/InputHints.h"
#include "core/ui/NumberField.h"

#include <QLineEdit>

namespace vl::client {

void setUpNumberEntry(QLineEdit* edit, int keyboardSetting, TypedNumber::Kind kind, const QString& caption)
{
    setUpNumberField(edit, kind, caption);
    edit->setInputMethodHints(KeyboardTypeFromSetting(keyboardSetting));
}

} // namespace vl::client
