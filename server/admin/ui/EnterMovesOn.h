#pragma once

// Makes Enter in a grid, or in the editor of one of its cells, move to the
// next cell, and from the last cell of the last row append a row and go to
// its first cell. Installed on a view after its delegate and its GridKeys,
// owned by it. Enter inside an editor moves once, after the editor stored
// its value: the key that then travels on to the view is swallowed.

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
