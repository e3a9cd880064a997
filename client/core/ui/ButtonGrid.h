#pragma once

// A grid of large buttons that takes as many columns as fit the width it is
// shown in (at most maxColumns, at least one), filling row by row in the
// order the buttons were added, so a menu made for a wide screen stays whole
// on a narrow one and scrolls down instead of being cut off at the right.
// Show it through makeScrollArea(), whose width it follows. GUI thread only.

#include <QList>
#include <QWidget>

class QAbstractButton;
class QGridLayout;
class QScrollArea;

namespace vl::client {

class ButtonGrid : public QWidget {
public:
    explicit ButtonGrid(int maxColumns, QWidget* parent = nullptr);

    // Adds button at the next place; the grid owns it.
    void addButton(QAbstractButton* button);
    // A touch scroll area, owned by parent, that shows the grid.
    QScrollArea* makeScrollArea(QWidget* parent);

    int columns() const { return m_columns; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitTo(int width);
    void place(int columns);

    QGridLayout* m_grid;
    QList<QAbstractButton*> m_buttons;
    int m_maxColumns;
    int m_columns;
};

} // namespace vl::client
