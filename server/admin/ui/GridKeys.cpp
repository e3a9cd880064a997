/*
 * Filters the view's key presses and listens to its delegate's closeEditor, so that one Escape has
 * one effect. A reverted editor raises m_escapeTaken, which swallows the same key if it travels on
 * to the view; a queued call lowers it again and may drop the new row.
 */
#include "admin/ui/GridKeys.h"

#include "admin/StoreTableModel.h"

#include <QKeyEvent>
#include <QTableView>

namespace vl::server {

GridKeys::GridKeys(QTableView& view, StoreTableModel& model)
    : QObject(&view)
    , m_view(view)
    , m_model(model)
{
    view.installEventFilter(this);
    if (QAbstractItemDelegate* delegate = view.itemDelegate())
        connect(delegate, &QAbstractItemDelegate::closeEditor, this,
                [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) { editorClosed(hint); });
}

void GridKeys::editorClosed(QAbstractItemDelegate::EndEditHint hint)
{
    if (hint != QAbstractItemDelegate::RevertModelCache)
        return;
    m_escapeTaken = true;
    // Queued so that the view finishes closing the editor before its row can be removed, and so
    // that the flag outlasts the current key but not the next one.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_escapeTaken = false;
            // A touched row stays, since Escape reverted just the one cell.
            if (m_model.pendingRow() >= 0 && !m_model.pendingTouched())
                m_model.leavePendingRow();
        },
        Qt::QueuedConnection);
}

bool GridKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The view's editor of its current cell, if one is open.
    const bool editing = m_view.indexWidget(m_view.currentIndex()) != nullptr;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const QModelIndex current = m_view.currentIndex();
        if (!editing && current.isValid() && (m_model.flags(current) & Qt::ItemIsEditable))
            m_view.edit(current);
        return true;
    }
    case Qt::Key_Escape:
        if (editing || m_escapeTaken) {
            m_escapeTaken = false;
            return true;
        }
        if (m_model.pendingRow() >= 0) {
            m_model.leavePendingRow();
            return true;
        }
        // Unfiltered, the key goes on to the view and from there can reach the window.
        return false;
    default: return QObject::eventFilter(watched, event);
    }
}

} // namespace vl::server
