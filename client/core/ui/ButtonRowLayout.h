#pragma once

// The layout of every tool bar and row of command buttons: the buttons share
// a row in equal cells, each at least as wide as the widest button needs for
// its whole caption and icon, and each button fills its cell; what does not fit the width wraps to further
// rows, shared out so that the rows hold nearly the same number of buttons.
// Nothing is elided, cut at the edge or hidden in an overflow menu, however
// narrow the screen. Hidden buttons take no cell. The layout answers
// heightForWidth, so the window gives it the rows it needs. GUI thread only.
//
//     auto* tools = new ButtonRowLayout(toolBar);
//     tools->addWidget(editButton);
//     tools->addWidget(deleteButton);

#include <QLayout>
#include <QList>

namespace vl::client {

class ButtonRowLayout : public QLayout {
public:
    explicit ButtonRowLayout(QWidget* parent = nullptr);
    ~ButtonRowLayout() override;

    // Puts widget at index among the buttons (at the end when out of range).
    void insertWidget(int index, QWidget* widget);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Grid {
        int columns = 0;
        int rows = 0;
        int cellWidth = 0;
        int rowHeight = 0;
    };

    QList<QLayoutItem*> shownItems() const;
    // The cells for a width inside the margins.
    Grid grid(int width) const;
    int heightOf(const Grid& g) const;

    QList<QLayoutItem*> m_items;
};

} // namespace vl::client
