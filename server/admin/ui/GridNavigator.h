#pragma once

// The grid's own commands under a store grid: append a row (its first
// editable cell opened; the row is stored once complete) and, where
// allowed, delete the current row after the deletion question. Also shows
// the grid's empty text while it has no rows, gives the grid its Enter and
// Escape (GridKeys), and drops a new row not stored yet when the grid
// moves to another row or its window closes, however it closes (with the
// message of a half-filled row).

#include <QWidget>

class QLabel;
class QTableView;

namespace vl::server {

class StoreTableModel;

class GridNavigator : public QWidget {
    Q_OBJECT
public:
    GridNavigator(QTableView& view, StoreTableModel& model, bool canDelete, const QString& emptyText,
                  QWidget* parent = nullptr);

    void append();
    void deleteCurrent();

protected:
    // Keeps the empty text over the whole list as it is resized.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateEmptyText();
    // Opens the first editable cell of row.
    void editFirstCell(int row);
    // Drops the new row unless it is still the current one.
    void leaveUnlessCurrent();

    QTableView& m_view;
    StoreTableModel& m_model;
    QLabel* m_emptyText;
};

} // namespace vl::server
