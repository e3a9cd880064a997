#pragma once

// Enter and Escape in a store grid act on the cell and the new row before
// the window: Enter opens the current cell's editor (inside an editor it
// stores the value, and never presses a window button); Escape inside an
// editor reverts the cell, and on a new row nobody typed into drops the
// row; Escape with nothing in edit drops a new row not stored yet. Only an
// Escape with neither reaches the window, which closes. Owned by the view;
// install it after the view's delegate and before EnterMovesOn.

#include <QAbstractItemDelegate>
#include <QObject>

class QTableView;

namespace vl::server {

class StoreTableModel;

class GridKeys : public QObject {
    Q_OBJECT
public:
    GridKeys(QTableView& view, StoreTableModel& model);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void editorClosed(QAbstractItemDelegate::EndEditHint hint);

    QTableView& m_view;
    StoreTableModel& m_model;
    // An Escape that an editor already took, in case it travels on to the view.
    bool m_escapeTaken = false;
};

} // namespace vl::server
