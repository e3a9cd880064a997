#pragma once

// ERP rows read for a picker, as a read-only grid whose first column is a
// tick ("Seç") kept in memory only. GUI thread.

#include "adapters/base/ErpConnection.h"

#include <QAbstractTableModel>
#include <QPair>
#include <QVector>

namespace vl::server {

class ErpRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // columns: field name and header, after the tick column tickHeader.
    ErpRowsModel(QString tickHeader, QVector<QPair<QString, QString>> columns, QObject* parent = nullptr);

    void setRows(QueryRows rows);
    const QSqlRecord& rowAt(int row) const { return m_rows.at(row); }
    bool isTicked(int row) const { return m_ticks.at(row); }
    void setTicks(const QVector<int>& rows, bool ticked);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QString m_tickHeader;
    QVector<QPair<QString, QString>> m_columns;
    QueryRows m_rows;
    QVector<bool> m_ticks;
};

} // namespace vl::server
