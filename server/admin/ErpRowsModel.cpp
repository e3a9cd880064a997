/*
 * Serves ERP rows to a Qt view as a table with a tick column in front. Row contents and ticks live
 * in two parallel vectors, m_rows and m_ticks, which setRows replaces together. A click on a tick
 * box reaches setData, which goes through setTicks, the same path that code ticking many rows at
 * once uses.
 */
#include "admin/ErpRowsModel.h"

namespace vl::server {

ErpRowsModel::ErpRowsModel(QString tickHeader, QVector<QPair<QString, QString>> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_tickHeader(std::move(tickHeader))
    , m_columns(std::move(columns))
{
}

void ErpRowsModel::setRows(QueryRows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // One tick for each row, all off, set inside the reset so a view never sees the vectors differ
    // in length. Ticks from earlier rows are lost.
    m_ticks = QVector<bool>(static_cast<int>(m_rows.size()), false);
    endResetModel();
}

void ErpRowsModel::setTicks(const QVector<int>& rows, bool ticked)
{
    for (int row : rows) {
        // The row is not range-checked, so callers pass rows below rowCount().
        m_ticks[row] = ticked;
        emit dataChanged(index(row, 0), index(row, 0), {Qt::CheckStateRole});
    }
}

int ErpRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ErpRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size()) + 1;
}

QVariant ErpRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (index.column() == 0)
        return role == Qt::CheckStateRole ? QVariant(m_ticks.at(index.row()) ? Qt::Checked : Qt::Unchecked)
                                          : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    // Column 1 is m_columns[0], because the tick takes column 0. A field the record lacks shows as
    // empty text.
    return m_rows.at(index.row()).value(m_columns.at(index.column() - 1).first).toString();
}

QVariant ErpRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 0)
        return m_tickHeader;
    return section <= m_columns.size() ? QVariant(m_columns.at(section - 1).second) : QVariant();
}

Qt::ItemFlags ErpRowsModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags f = QAbstractTableModel::flags(index);
    return index.isValid() && index.column() == 0 ? f | Qt::ItemIsUserCheckable : f;
}

bool ErpRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    // Only Qt::Checked ticks the row; a partially checked value unticks it.
    setTicks({index.row()}, value.toInt() == Qt::Checked);
    return true;
}

} // namespace vl::server
