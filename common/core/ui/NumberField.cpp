/*
 * Turns a QLineEdit into a number field by giving it a TypedNumberValidator as its child and
 * keeping the rest of its state in dynamic properties, so each function here needs only the field.
 * A refused keystroke reaches tellNumberRefusal, which beeps and shows a hint; a text change
 * reaches syncNumberDoubt, which clears the frame and hint once the doubt is over. Commands ask
 * numberFieldReady or numberFieldsReady before they take a number. setUpNumberField has to come
 * first: a field without the validator counts as ready.
 */
#include "core/ui/NumberField.h"

#include "core/ui/NumberHint.h"
#include "core/ui/TypedNumberValidator.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>

namespace vl {

namespace {

constexpr char kCaptionProperty[] = "vlNumberCaption";
constexpr char kPlainStyleProperty[] = "vlNumberPlainStyle";
constexpr char kMarkedProperty[] = "vlNumberMarked";

// Relies on setUpNumberField making the validator a direct child of the field; null means the
// field was never set up.
TypedNumberValidator* numberValidatorOf(const QLineEdit* field)
{
    return field->findChild<TypedNumberValidator*>(QString(), Qt::FindDirectChildrenOnly);
}

// The label is looked up at each call, so one added or given its buddy after setUpNumberField
// still names the field.
QString numberCaptionOf(QLineEdit* field)
{
    const QString caption = field->property(kCaptionProperty).toString();
    if (!caption.isEmpty())
        return caption;
    for (const QLabel* label : field->window()->findChildren<QLabel*>()) {
        // A form row's buddy may be a box that holds the field.
        if (label->buddy() && (label->buddy() == field || label->buddy()->isAncestorOf(field)))
            return label->text().remove(u'&').trimmed();
    }
    return {};
}

// The field's frame while its number is in doubt.
void markNumberField(QLineEdit* field, bool marked)
{
    // A second refusal must not get past here: it would save the red frame as the plain style, and
    // unmarking would then bring the red frame back.
    if (field->property(kMarkedProperty).toBool() == marked)
        return;
    field->setProperty(kMarkedProperty, marked);
    if (marked) {
        field->setProperty(kPlainStyleProperty, field->styleSheet());
        field->setStyleSheet(QStringLiteral("border: 2px solid #c62828;"));
    } else {
        field->setStyleSheet(field->property(kPlainStyleProperty).toString());
    }
}

// The field's text as the doubt knows it, also after a text set with its
// signals blocked; the mark and the hint go with the doubt.
void syncNumberDoubt(QLineEdit* field, TypedNumberValidator* validator)
{
    validator->taken(field->text());
    // Only a marked field loses its hint here; an ordinary entry hint stays until its own timer
    // ends, even while typing goes on.
    if (!validator->inDoubt() && field->property(kMarkedProperty).toBool()) {
        markNumberField(field, false);
        NumberHint::of(field)->hideHint();
    }
}

// A field in doubt on a page not shown (a tab of its own) is brought into
// sight with the focus, so the person sees why a command was refused.
void bringNumberFieldIntoSight(QLineEdit* field)
{
    // Climbs from the field to its window and switches each stack on the way, so a field inside
    // nested tabs has every level shown.
    for (QWidget* page = field; page->parentWidget() && !page->isWindow(); page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (!stack)
            continue;
        // A QTabWidget keeps its pages in an inner QStackedWidget; switching that stack directly
        // would leave the tab bar on the old tab.
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(page);
        else
            stack->setCurrentWidget(page);
    }
    field->setFocus();
}

void tellNumberRefusal(QLineEdit* field)
{
    TypedNumberValidator* validator = numberValidatorOf(field);
    if (!validator)
        return;
    QApplication::beep();
    const QString caption = numberCaptionOf(field);
    if (validator->inDoubt()) {
        markNumberField(field, true);
        NumberHint::of(field)->showHint(TypedNumber::doubtHint(caption), true);
    } else {
        NumberHint::of(field)->showHint(TypedNumber::entryHint(validator->kind(), caption), false);
    }
}

} // namespace

void setUpNumberField(QLineEdit* edit, TypedNumber::Kind kind, const QString& caption)
{
    auto* validator = new TypedNumberValidator(kind, edit);
    edit->setValidator(validator);
    edit->setProperty(kCaptionProperty, caption);
    // textChanged is not connected yet, so the text already in the field is reported by hand.
    validator->taken(edit->text());
    // The line edit runs validate() before it emits inputRejected, so the doubt is already
    // recorded when tellNumberRefusal chooses between the two hints.
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit] { tellNumberRefusal(edit); });
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, validator] { syncNumberDoubt(edit, validator); });
}

NumberHint* placeNumberHint(QLineEdit* field, QWidget* parent)
{
    // The hint may measure its room after the field is gone; the QPointer is then null and no
    // texts are given.
    return NumberHint::place(field, parent, [field = QPointer<QLineEdit>(field)] {
        const TypedNumberValidator* validator = field ? numberValidatorOf(field) : nullptr;
        if (!validator)
            return QStringList();
        const QString caption = numberCaptionOf(field);
        return QStringList{TypedNumber::doubtHint(caption), TypedNumber::entryHint(validator->kind(), caption)};
    });
}

void setUpNumberBox(QSpinBox* box, const QString& caption)
{
    // The box's own entry; QAbstractSpinBox keeps it protected.
    auto* entry = box->findChild<QLineEdit*>();
    // The range is read at the moment of refusal, so a later change of the box's limits shows in
    // the hint.
    QObject::connect(entry, &QLineEdit::inputRejected, box, [box, entry, caption] {
        QApplication::beep();
        NumberHint::of(entry)->showHint(TypedNumber::rangeHint(caption, box->minimum(), box->maximum()), false);
    });
}

void refuseNumberEdit(QLineEdit* field, const QString& attempted)
{
    // A pad's key does not pass through validate(), so the validator has to hear of the refusal
    // before tellNumberRefusal asks whether it is in doubt.
    if (TypedNumberValidator* validator = numberValidatorOf(field))
        validator->refused(attempted);
    tellNumberRefusal(field);
}

bool numberFieldReady(QLineEdit* field)
{
    TypedNumberValidator* validator = numberValidatorOf(field);
    if (!validator)
        return true;
    // A text set with signals blocked never reached the validator; without this a corrected field
    // could still be refused.
    syncNumberDoubt(field, validator);
    if (!validator->inDoubt())
        return true;
    bringNumberFieldIntoSight(field);
    tellNumberRefusal(field);
    return false;
}

bool numberFieldsReady(QWidget* window)
{
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
        // findChildren also descends into dialogs parented to this window, which the window() test
        // leaves out. The search stops at the first field in doubt, so only one beeps and takes
        // the focus.
        if (field->window() == window && !numberFieldReady(field))
            return false;
    }
    return true;
}

} // namespace vl
