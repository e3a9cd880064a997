#pragma once

// Makes Enter in a grid, or in the editor of one of its cells, move to the
// next cell, and from the last cell of the last row append a row and go to
// its first cell. Installed on a view after its delegate, owned by it.

#include <QObject>

class QTableView;

namespace vl::server {

class EnterMovesOn : public QObject {
    Q_OBJECT
public:
    explicit EnterMovesOn(QTableView& view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveOn();

    QTableView& m_view;
};

} // namespace vl::server
