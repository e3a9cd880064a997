#pragma once

// The grid's own commands under a store grid: append a row (stored at once,
// its first editable cell opened) and, where allowed, delete the current
// row after the deletion question. Also shows the grid's empty text while
// it has no rows.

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

    QTableView& m_view;
    StoreTableModel& m_model;
    QLabel* m_emptyText;
};

} // namespace vl::server
