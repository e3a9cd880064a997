/*
 * Remembers the selected row's key rather than its item, because the refill clears the list, and
 * selects the first new row whose key is equal. A selected row without data under keyRole counts
 * as no selection.
 */
#include "client/core/ui/ListRefill.h"

#include <QListWidget>

namespace vl::client {

void refillKeepingSelection(QListWidget* list, int keyRole, const std::function<void()>& fill)
{
    const QListWidgetItem* before = list->currentItem();
    const QVariant key = before && before->isSelected() ? before->data(keyRole) : QVariant();
    fill();
    if (!key.isValid())
        return;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        if (item->data(keyRole) == key) {
            list->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
            list->scrollToItem(item);
            return;
        }
    }
}

} // namespace vl::client
