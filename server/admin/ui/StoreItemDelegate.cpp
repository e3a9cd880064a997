#include "admin/ui/StoreItemDelegate.h"

#include "admin/ChoiceListModel.h"
#include "admin/StoreTableModel.h"
#include "admin/ui/ChoicePopupWidth.h"
#include "core/ui/NumberField.h"

#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QLineEdit>

namespace vl::server {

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
    case StoreColumnKind::Integer:
    case StoreColumnKind::Decimal: {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("numberEditor"));
        setUpNumberField(edit, numberKind(column.kind));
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
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void StoreItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // Only a listed entry is stored; typing text that names none keeps the cell.
        const int row = combo->findText(combo->currentText(), Qt::MatchExactly);
        if (row >= 0)
            model->setData(index, combo->model()->index(row, 0).data(Qt::UserRole), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

} // namespace vl::server
