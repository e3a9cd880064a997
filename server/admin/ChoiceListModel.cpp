/*
 * Presents a shared choice list as a flat, read-only Qt list model.
 */
#include "admin/ChoiceListModel.h"

namespace vl::server {

// A null list is replaced by an empty one, so the other methods can use the pointer without
// checking it.
ChoiceListModel::ChoiceListModel(std::shared_ptr<const ChoiceList> choices, QObject* parent)
    : QAbstractListModel(parent)
    , m_choices(choices ? std::move(choices) : std::make_shared<const ChoiceList>())
{
}

int ChoiceListModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : static_cast<int>(m_choices->items().size());
}

QVariant ChoiceListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Choice& c = m_choices->items().at(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return c.listText;
    if (role == Qt::UserRole)
        return c.code;
    return {};
}

} // namespace vl::server
