#include "client/core/ui/ButtonRowLayout.h"

#include <QWidget>

#include <algorithm>

namespace vl::client {

ButtonRowLayout::ButtonRowLayout(QWidget* parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(2);
}

ButtonRowLayout::~ButtonRowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void ButtonRowLayout::insertWidget(int index, QWidget* widget)
{
    addChildWidget(widget);
    auto* item = new QWidgetItem(widget);
    if (index < 0 || index > m_items.size())
        m_items.append(item);
    else
        m_items.insert(index, item);
    invalidate();
}

void ButtonRowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

int ButtonRowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem* ButtonRowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items[index] : nullptr;
}

QLayoutItem* ButtonRowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations ButtonRowLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

bool ButtonRowLayout::hasHeightForWidth() const
{
    return true;
}

int ButtonRowLayout::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    return heightOf(grid(width - m.left() - m.right()));
}

QSize ButtonRowLayout::sizeHint() const
{
    const Grid one = grid(QWIDGETSIZE_MAX);
    const QMargins m = contentsMargins();
    const int width = one.columns * one.cellWidth + std::max(0, one.columns - 1) * spacing();
    return {width + m.left() + m.right(), heightOf(one)};
}

QSize ButtonRowLayout::minimumSize() const
{
    // One row high: the rows a width needs come through heightForWidth, and
    // a minimum of all the rows a single column makes would stretch the
    // window past the screen.
    Grid narrow = grid(0);
    const QMargins m = contentsMargins();
    narrow.rows = std::min(narrow.rows, 1);
    return {narrow.cellWidth + m.left() + m.right(), heightOf(narrow)};
}

void ButtonRowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect inner = rect.marginsRemoved(contentsMargins());
    const Grid g = grid(inner.width());
    const QList<QLayoutItem*> items = shownItems();
    for (int i = 0; i < items.size(); ++i) {
        const int row = i / g.columns;
        const int column = i % g.columns;
        const QRect cell(inner.x() + column * (g.cellWidth + spacing()), inner.y() + row * (g.rowHeight + spacing()),
                         g.cellWidth, g.rowHeight);
        // A button fills its cell whatever its own size policy (a tool
        // button's is fixed), so the row's buttons come out the same size.
        if (QWidget* widget = items[i]->widget())
            widget->setGeometry(cell);
        else
            items[i]->setGeometry(cell);
    }
}

QList<QLayoutItem*> ButtonRowLayout::shownItems() const
{
    QList<QLayoutItem*> shown;
    for (QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            shown.append(item);
    }
    return shown;
}

ButtonRowLayout::Grid ButtonRowLayout::grid(int width) const
{
    const QList<QLayoutItem*> items = shownItems();
    Grid g;
    if (items.isEmpty())
        return g;
    int widest = 0;
    for (const QLayoutItem* item : items) {
        widest = std::max(widest, item->sizeHint().width());
        g.rowHeight = std::max(g.rowHeight, item->sizeHint().height());
    }
    const int n = int(items.size());
    const int fitting = std::clamp((width + spacing()) / (widest + spacing()), 1, n);
    g.rows = (n + fitting - 1) / fitting;
    // As few rows as the width allows, shared out evenly: eight buttons that
    // fit five to a row go four and four, not five and three.
    g.columns = (n + g.rows - 1) / g.rows;
    g.cellWidth = std::max(widest, (width - (g.columns - 1) * spacing()) / g.columns);
    if (width >= QWIDGETSIZE_MAX)
        g.cellWidth = widest;
    return g;
}

int ButtonRowLayout::heightOf(const Grid& g) const
{
    const QMargins m = contentsMargins();
    const int rows = g.rows * g.rowHeight + std::max(0, g.rows - 1) * spacing();
    return g.rows == 0 ? 0 : rows + m.top() + m.bottom();
}

} // namespace vl::client
