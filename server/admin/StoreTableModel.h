#pragma once

// The rows of one server-store table as an editable grid model: every edit,
// insert and removal is written to the store at once, by the key ID, with
// bound values. The rows shown are those whose fixed columns hold the fixed
// values (a layout's PRNTYPE, a protocol's PROTOKOLID); those values are
// written again on every insert and update, so rows of other owners are
// never shown or touched. Rows keep the order of their keys.
//
// A new row lives only in the model until its required columns hold values
// (StoreColumn::required); the edit that completes it inserts it. There is
// at most one such row; leavePendingRow drops it, with a message naming
// what is missing when somebody had typed into it, so a row nobody filled
// never reaches the store or the devices. A stored row obeys the same
// required values: an edit that would empty one is refused with a message
// naming the column, and the row keeps what it holds.
//
// The store connection is borrowed and must outlive the model. GUI thread.
// A store error never escapes into the view: the change is refused (the
// cell keeps its old value) and storeError carries the message.

#include "admin/StoreColumn.h"

#include <QAbstractTableModel>
#include <QPair>
#include <QStringList>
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

    // The row's key; 0 for the new row not stored yet.
    qint32 idAt(int row) const;
    // The new row not stored yet; -1 when there is none.
    int pendingRow() const;
    // Whether a value was typed into the new row.
    bool pendingTouched() const;
    // Drops the new row not stored yet; reports what it lacks when it was touched.
    void leavePendingRow();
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
    // Inserts one new row at row, stored once it is complete; refused while
    // another new row is incomplete (with a message when it was touched).
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

signals:
    void storeError(const QString& message);
    // The new row at row was complete and is now stored under its key.
    void rowStored(int row);

private:
    struct Row {
        qint32 id = 0; // 0 until stored
        QVector<QVariant> values;
        bool touched = false;
    };

    // SELECT ID and the stored columns, with where appended.
    QString selectText(const QString& where) const;
    // The rows matching where, bound with values.
    QVector<Row> readRows(const QString& where, const Values& values) const;
    // The headers of the required columns the row still lacks.
    QStringList missingValues(const Row& row) const;
    QString missingText(const Row& row) const;
    // The headers of the required columns that value in column would empty;
    // those the row already lacked are not counted, so an old incomplete row
    // can still be filled one value at a time.
    QStringList emptiedBy(const Row& row, int column, const QVariant& value) const;
    // Inserts the complete new row and reads it back.
    bool storePending(int row);
    // Reports a touched new row that a reload is about to drop.
    void reportDroppedPending();
    void fail(const QString& message);

    TsqliteDM& m_store;
    QString m_table;
    QVector<StoreColumn> m_columns;
    Values m_fixed;
    std::function<Values()> m_insertValues;
    // Insert values of the new row that no column shows, stored with it.
    Values m_pendingExtra;
    bool m_hasOwner = true;
    QVector<Row> m_rows;
};

} // namespace vl::server
