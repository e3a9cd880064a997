/*
 * Ties a grid's buttons, empty text and new row together. Appending inserts a row in the model and
 * opens its first usable cell; from then on, a change of current row or the window's hiding leads
 * to leavePendingRow, which drops the row if it is still unstored. Model resets, insertions and
 * removals, and resizes refresh the empty text. GridKeys is installed here, so an EnterMovesOn for
 * the same view has to come after this object.
 */
#include "admin/ui/GridNavigator.h"

#include "admin/StoreTableModel.h"
#include "admin/ui/ConfirmDelete.h"
#include "admin/ui/GridKeys.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

namespace vl::server {

// The view needs its model and delegate beforehand: the row watch sits on the selection model,
// which setModel replaces, and GridKeys connects to the delegate present now.
GridNavigator::GridNavigator(QTableView& view, StoreTableModel& model, bool canDelete, const QString& emptyText,
                             QWidget* parent)
    : QWidget(parent)
    , m_view(view)
    , m_model(model)
    , m_emptyText(new QLabel(emptyText, view.viewport()))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* add = new QToolButton(this);
    add->setObjectName(view.objectName() + QStringLiteral("Append"));
    add->setText(QStringLiteral("+"));
    add->setToolTip(QStringLiteral("Ekle"));
    layout->addWidget(add);
    connect(add, &QToolButton::clicked, this, &GridNavigator::append);
    if (canDelete) {
        auto* del = new QToolButton(this);
        del->setObjectName(view.objectName() + QStringLiteral("Delete"));
        del->setText(QStringLiteral("−"));
        del->setToolTip(QStringLiteral("Sil"));
        layout->addWidget(del);
        connect(del, &QToolButton::clicked, this, &GridNavigator::deleteCurrent);
    }
    layout->addStretch();

    m_emptyText->setObjectName(view.objectName() + QStringLiteral("EmptyText"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    // The label covers the whole viewport, so mouse events have to pass through it to the grid.
    m_emptyText->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&model, &QAbstractItemModel::modelReset, this, &GridNavigator::updateEmptyText);
    connect(&model, &QAbstractItemModel::rowsInserted, this, &GridNavigator::updateEmptyText);
    connect(&model, &QAbstractItemModel::rowsRemoved, this, &GridNavigator::updateEmptyText);
    view.viewport()->installEventFilter(this);
    updateEmptyText();

    // Not leaked: GridKeys makes the view its parent.
    new GridKeys(view, model);
    // Leaving a new row drops it; queued, for the view to finish the move first.
    connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { QMetaObject::invokeMethod(this, &GridNavigator::leaveUnlessCurrent, Qt::QueuedConnection); });
    // The window is looked up once, so parent should already sit in its final window; without a
    // parent no hide is watched.
    if (QWidget* window = parent ? parent->window() : nullptr) {
        window->installEventFilter(this);
        // A window deleted while shown hides after the grid's model is gone.
        connect(&model, &QObject::destroyed, this, [this, window] { window->removeEventFilter(this); });
    }
}

bool GridNavigator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        updateEmptyText();
    // Every way a window closes hides it, Escape too (a dialog's reject
    // sends no close event); a hide by the window system (minimised) keeps the row.
    if (event->type() == QEvent::Hide && watched == window() && !event->spontaneous())
        m_model.leavePendingRow();
    return QWidget::eventFilter(watched, event);
}

void GridNavigator::leaveUnlessCurrent()
{
    // Asked afresh because the call was queued: the row may have been stored or dropped since,
    // which gives -1.
    const int pending = m_model.pendingRow();
    if (pending >= 0 && m_view.currentIndex().row() != pending)
        m_model.leavePendingRow();
}

void GridNavigator::append()
{
    // The old row count is the new row's index: with 3 rows, it goes in at 3.
    int row = m_model.rowCount();
    if (!m_model.insertRows(row, 1)) {
        // A refusal may mean that another new row is still incomplete; the user is taken back to
        // it. With none, as when no owner is selected, nothing opens.
        row = m_model.pendingRow();
        if (row >= 0)
            editFirstCell(row);
        return;
    }
    editFirstCell(row);
}

void GridNavigator::editFirstCell(int row)
{
    for (int c = 0; c < m_model.columnCount(); ++c)
        if (!m_view.isColumnHidden(c) && (m_model.flags(m_model.index(row, c)) & Qt::ItemIsEditable)) {
            m_view.setCurrentIndex(m_model.index(row, c));
            m_view.edit(m_model.index(row, c));
            return;
        }
    // With no editable cell the row still becomes current, so leaveUnlessCurrent does not take it
    // for abandoned.
    m_view.setCurrentIndex(m_model.index(row, 0));
}

void GridNavigator::deleteCurrent()
{
    const QModelIndex current = m_view.currentIndex();
    // Validity is tested first, so no question appears when there is no row to delete.
    if (current.isValid() && ConfirmDelete())
        m_model.removeRows(current.row(), 1);
}

void GridNavigator::updateEmptyText()
{
    m_emptyText->setGeometry(m_view.viewport()->rect());
    m_emptyText->setVisible(m_model.rowCount() == 0 && !m_emptyText->text().isEmpty());
}

} // namespace vl::server
