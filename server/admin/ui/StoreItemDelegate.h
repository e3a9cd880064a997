#pragma once

// Cell editors of a store grid, by the column's kind: a searchable
// drop-down of captions for codes (its list shared, not copied), a day
// picker for dates, a line edit limited to the column's length for texts,
// and for numbers a line edit where a typed ',' is the decimal point
// (core/ui/NumberField.h).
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
