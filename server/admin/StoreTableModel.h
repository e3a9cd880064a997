#pragma once

// The rows of one server-store table as an editable grid model: every edit,
// insert and removal is written to the store at once, by the key ID, with
// bound values. The rows shown are those whose fixed columns hold the fixed
// values (a layout's PRNTYPE, a protocol's PROTOKOLID); those values are
// written again on every insert and update, so rows of other owners are
// never shown or touched. Rows keep the order of their keys.
//
// The store connection is borrowed and must outlive the model. GUI thread.
// A store error never escapes into the view: the change is refused (the
// cell keeps its old value) and storeError carries the message.

#include "admin/StoreColumn.h"

#include <QAbstractTableModel>
#include <QPair>
#include <QVariant>
#include <QVector>

#include <functional>

namespace vl::server {

class TsqliteDM;

class StoreTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Values = QVector<QPair<QString, QVariant>>;

    StoreTableModel(TsqliteDM& store, QString table, QVector<StoreColumn> columns, QObject* parent = nullptr);

    // Selects the owner's rows and reloads.
    void setFixedValues(Values values);
    // Further values of a new row, asked at each insert (e.g. today's date).
    void setInsertValues(std::function<Values()> values);
    // Shows no rows and refuses inserts until setFixedValues (no owner selected).
    void clearRows();
    // Reads the rows again; a store error leaves the list empty.
    void select();

    qint32 idAt(int row) const;
    // Row of a key; -1 when not shown.
    int rowOf(qint32 id) const;
    QVariant valueAt(int row, const QString& column) const;
    int columnOf(const QString& name) const;
    const StoreColumn& columnAt(int column) const { return m_columns.at(column); }
    // Replaces a drop-down column's list (the ERP's list arriving later).
    void setChoices(const QString& column, std::shared_ptr<const ChoiceList> choices);
    // Ticks or clears an unstored tick column on the given rows.
    void setTicks(const QString& column, const QVector<int>& rows, bool ticked);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // Inserts count new rows at row (new rows are stored at once).
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

signals:
    void storeError(const QString& message);

private:
    struct Row {
        qint32 id = 0;
        QVector<QVariant> values;
    };

    // SELECT ID and the stored columns, with where appended.
    QString selectText(const QString& where) const;
    // The rows matching where, bound with values.
    QVector<Row> readRows(const QString& where, const Values& values) const;
    bool insertOne(int row);
    // The value to store for an edit; refusal says why when it is not valid.
    QVariant storedValue(const StoreColumn& column, const QVariant& value, QString& refusal) const;
    void fail(const QString& message);

    TsqliteDM& m_store;
    QString m_table;
    QVector<StoreColumn> m_columns;
    Values m_fixed;
    std::function<Values()> m_insertValues;
    bool m_hasOwner = true;
    QVector<Row> m_rows;
};

} // namespace vl::server
