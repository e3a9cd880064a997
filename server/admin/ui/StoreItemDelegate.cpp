#include "admin/ui/StoreItemDelegate.h"

#include "admin/ChoiceListModel.h"
#include "admin/StoreTableModel.h"
#include "admin/ui/ChoicePopupWidth.h"
#include "core/ui/NumberField.h"
#include "core/ui/NumberHint.h"
#include "core/ui/TypedNumberValidator.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QLineEdit>
#include <QMetaProperty>

namespace vl::server {

namespace {

// The editor's value as setEditorData put it there, to tell a typed change.
const char* const kStoreEditorShown = "storeEditorShown";

QVariant storeEditorValue(const QWidget* editor)
{
    return editor->metaObject()->userProperty().read(editor);
}

} // namespace

StoreItemDelegate::StoreItemDelegate(StoreTableModel& model, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{
}

QWidget* StoreItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    const StoreColumn& column = m_model.columnAt(index.column());
    switch (column.kind) {
    case StoreColumnKind::Choice: {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("choiceEditor"));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setModel(new ChoiceListModel(column.choices, combo));
        combo->completer()->setFilterMode(Qt::MatchContains);
        combo->completer()->setCompletionMode(QCompleter::PopupCompletion);
        if (column.choices)
            widenChoicePopups(combo, *column.choices);
        return combo;
    }
    case StoreColumnKind::Date: {
        auto* date = new QDateEdit(parent);
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        return date;
    }
    case StoreColumnKind::Text: {
        auto* edit = new QLineEdit(parent);
        if (column.maxLength > 0)
            edit->setMaxLength(column.maxLength);
        return edit;
    }
    case StoreColumnKind::Decimal: {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("numberEditor"));
        setUpNumberField(edit, numberKind(column.kind), column.header);
        return edit;
    }
    case StoreColumnKind::Integer: {
        // The separator of "12,5" stays in the text, so the cell refuses the
        // text whole when it is stored instead of dropping the ',' and
        // reading 125; other keys are refused as they are typed.
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("numberEditor"));
        const TypedNumber::Kind whole = numberKind(column.kind);
        edit->setValidator(new TypedNumberValidator({.negative = whole.negative, .whole = false}, edit));
        connect(edit, &QLineEdit::inputRejected, edit, [edit, whole, caption = column.header] {
            QApplication::beep();
            NumberHint::of(edit)->showHint(TypedNumber::entryHint(whole, caption), false);
        });
        return edit;
    }
    case StoreColumnKind::Tick: break;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void StoreItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const StoreColumn& column = m_model.columnAt(index.column());
        const QVariant code = index.data(Qt::EditRole);
        const int row = column.choices && code.isValid() ? column.choices->indexOf(code.toInt()) : -1;
        combo->setCurrentIndex(row);
        if (row < 0)
            combo->setEditText(QString());
    } else {
        QStyledItemDelegate::setEditorData(editor, index);
    }
    editor->setProperty(kStoreEditorShown, storeEditorValue(editor));
}

void StoreItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // An editor that closes as it opened (passed through with Tab, or its
    // focus taken by a message) writes nothing: an empty cell stays empty.
    if (storeEditorValue(editor) == editor->property(kStoreEditorShown))
        return;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // Only a listed entry is stored; typing text that names none keeps the
        // cell. An emptied one is for the model to take or refuse.
        if (combo->currentText().isEmpty()) {
            model->setData(index, QVariant(), Qt::EditRole);
            return;
        }
        const int row = combo->findText(combo->currentText(), Qt::MatchExactly);
        if (row >= 0)
            model->setData(index, combo->model()->index(row, 0).data(Qt::UserRole), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

} // namespace vl::server
