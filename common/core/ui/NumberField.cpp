#include "core/ui/NumberField.h"

#include "core/ui/TypedNumberValidator.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolTip>

namespace vl {

namespace {

// Long enough to read, short enough not to cover the next field for good.
constexpr int kHintMilliseconds = 4000;

} // namespace

void setUpNumberField(QLineEdit* edit, TypedNumber::Kind kind)
{
    edit->setValidator(new TypedNumberValidator(kind, edit));
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit, kind] { showNumberHint(edit, kind); });
}

void showNumberHint(QWidget* field, TypedNumber::Kind kind)
{
    QApplication::beep();
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), TypedNumber::entryHint(kind), field, {},
                       kHintMilliseconds);
}

} // namespace vl
