/*
 * Lays buttons out in a grid whose column count follows the width of the scroll area around it.
 * The grid filters its viewport's events; each resize recomputes how many columns fit, and the
 * buttons are placed anew only when that number changes.
 */
#include "client/core/ui/ButtonGrid.h"

#include "client/core/ui/ShellStyle.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QScrollArea>

#include <algorithm>

namespace vl::client {

// At least one column is kept, since addButton and place divide by the column count.
ButtonGrid::ButtonGrid(int maxColumns, QWidget* parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
    , m_maxColumns(std::max(1, maxColumns))
    , m_columns(m_maxColumns)
{
    m_grid->setSpacing(8);
}

void ButtonGrid::addButton(QAbstractButton* button)
{
    const int index = int(m_buttons.size());
    m_buttons.append(button);
    m_grid->addWidget(button, index / m_columns, index % m_columns);
}

QScrollArea* ButtonGrid::makeScrollArea(QWidget* parent)
{
    QScrollArea* scroll = makeTouchScrollArea(this, parent);
    // The viewport is watched rather than the grid itself, because its width is the room really
    // visible.
    scroll->viewport()->installEventFilter(this);
    return scroll;
}

bool ButtonGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        fitTo(static_cast<QWidget*>(watched)->width());
    return QWidget::eventFilter(watched, event);
}

void ButtonGrid::fitTo(int width)
{
    int widest = 0;
    for (const QAbstractButton* button : std::as_const(m_buttons))
        widest = std::max(widest, button->minimumSizeHint().width());
    const QMargins margins = m_grid->contentsMargins();
    const int spacing = m_grid->horizontalSpacing();
    // n columns need only n - 1 gaps, so one spacing is added before dividing by button plus gap.
    // With buttons 100 wide, a spacing of 8 and 316 inside the margins, 324 / 108 gives 3 columns.
    const int room = width - margins.left() - margins.right() + spacing;
    const int fitting = widest > 0 ? room / (widest + spacing) : m_maxColumns;
    const int columns = std::clamp(fitting, 1, m_maxColumns);
    if (columns != m_columns)
        place(columns);
}

void ButtonGrid::place(int columns)
{
    // removeWidget only takes a button out of the layout and does not delete it. All are removed
    // first, so that no cell still holds a button from the old arrangement.
    for (QAbstractButton* button : std::as_const(m_buttons))
        m_grid->removeWidget(button);
    m_columns = columns;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_grid->addWidget(m_buttons[i], i / columns, i % columns);
}

} // namespace vl::client
