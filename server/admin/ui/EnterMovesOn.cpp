/*
 * Enter reaches moveOn by two paths: directly from the view's key press when no editor is open, or
 * queued from the delegate's closeEditor once an editor has submitted. moveOn then picks the next
 * visible column, wraps to the next row and appends one at the end.
 */
#include "admin/ui/EnterMovesOn.h"

#include <QKeyEvent>
#include <QTableView>

namespace vl::server {

EnterMovesOn::EnterMovesOn(QTableView& view)
    : QObject(&view)
    , m_view(view)
{
    view.installEventFilter(this);
    // Enter inside a cell's editor closes it with SubmitModelCache; move on after it.
    if (QAbstractItemDelegate* delegate = view.itemDelegate())
        connect(delegate, &QAbstractItemDelegate::closeEditor, this,
                [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                    if (hint == QAbstractItemDelegate::SubmitModelCache)
                        QMetaObject::invokeMethod(this, &EnterMovesOn::moveOn, Qt::QueuedConnection);
                });
}

bool EnterMovesOn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // With the cell's editor open, the move follows its commit.
            if (!m_view.indexWidget(m_view.currentIndex()))
                moveOn();
            // Qt runs the filter installed last first, so swallowing Enter here also keeps it from
            // GridKeys, which would open the editor.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void EnterMovesOn::moveOn()
{
    QAbstractItemModel* model = m_view.model();
    const QModelIndex current = m_view.currentIndex();
    if (!model)
        return;
    int row = current.isValid() ? current.row() : 0;
    int column = current.isValid() ? current.column() + 1 : 0;
    while (column < model->columnCount() && m_view.isColumnHidden(column))
        ++column;
    if (column >= model->columnCount()) {
        column = 0;
        ++row;
    }
    // With 2 rows and 3 columns, row 1 column 2 wraps to row 2 column 0, which must be inserted
    // first; if the model refuses, the current cell stays.
    if (row >= model->rowCount() && !model->insertRows(model->rowCount(), 1))
        return;
    m_view.setCurrentIndex(model->index(row, column));
}

} // namespace vl::server
