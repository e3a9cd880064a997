/*
 * Limits a line edit to the number pattern shared with ReadMiktarLogic and picks its on-screen
 * keyboard.
 */
#include "client/documents/ui/NumberEntry.h"

#include "client/core/InputHints.h"
#include "client/core/ReadMiktarLogic.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace vl::client {

void setUpNumberEntry(QLineEdit* edit, int keyboardSetting)
{
    // setValidator does not take ownership, so edit is made the validator's parent.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(ReadMiktarLogic::kEntryPattern)), edit));
    edit->setInputMethodHints(KeyboardTypeFromSetting(keyboardSetting));
}

} // namespace vl::client
