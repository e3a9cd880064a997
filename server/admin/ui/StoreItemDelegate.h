#pragma once

// Cell editors of a store grid, by the column's kind: a searchable
// drop-down of captions for codes (its list shared, not copied), a day
// picker for dates, a line edit limited to the column's length for texts,
// and for numbers a line edit where a typed ',' is the decimal point
// (core/ui/NumberField.h); in a whole-number cell the point stays in the
// text for the model to refuse. An editor closed without a change writes
// nothing; an emptied one is handed to the model, which refuses it for a
// required column.
// The view's model is the StoreTableModel or a proxy over it.

#include <QStyledItemDelegate>

namespace vl::server {

class StoreTableModel;

class StoreItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit StoreItemDelegate(StoreTableModel& model, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    StoreTableModel& m_model;
};

} // namespace vl::server
