/*
 * Shows rows of one SQLite table as an editable Qt table and writes each accepted edit at once.
 * The owner's fixed values filter what select reads and are written with every insert and update.
 * A new row is first held in memory with ID 0; setData fills it and calls storePending once no
 * required value is missing. An edit to a stored row goes to the database first and to m_rows only
 * after that succeeds. Database errors and refused values do not leave the edit methods as
 * exceptions: they reach the window through the storeError signal, and the method returns false or
 * leaves the list empty.
 */
#include "admin/StoreTableModel.h"

#include "admin/StoreCellValue.h"
#include "core/Error.h"
#include "store/AdapterError.h"
#include "store/TsqliteDM.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QDate>

namespace vl::server {

namespace {

// The variant's type decides the SQLite type: an invalid variant binds NULL, whole numbers and
// booleans bind as integers, and anything not listed goes in as text.
void bindValue(SQLite::Statement& q, int position, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType: q.bind(position); break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool: q.bind(position, static_cast<int64_t>(value.toLongLong())); break;
    case QMetaType::Double: q.bind(position, value.toDouble()); break;
    default: q.bind(position, value.toString().toStdString());
    }
}

void bindAll(SQLite::Statement& q, const StoreTableModel::Values& values, int first = 1)
{
    for (int i = 0; i < values.size(); ++i)
        bindValue(q, first + i, values[i].second);
}

// NULL, and a blob too, comes back as an invalid QVariant; the isValid tests elsewhere rely on
// this to tell an empty cell from 0.
QVariant columnValue(const SQLite::Column& c)
{
    if (c.isInteger())
        return static_cast<qlonglong>(c.getInt64());
    if (c.isFloat())
        return c.getDouble();
    if (c.isText())
        return QString::fromUtf8(c.getText(), c.getBytes());
    return {};
}

// Stored dates are read leniently: the day is the first ten characters.
QDate dayOf(const QVariant& stored)
{
    return QDate::fromString(stored.toString().left(10), Qt::ISODate);
}

// Fifteen significant digits hide the rounding noise of a double: 0.30000000000000004 shows as
// 0.3.
QString numberText(const QVariant& v)
{
    if (!v.isValid())
        return {};
    return QString::number(v.toDouble(), 'g', 15);
}

// Returns false with the message in error instead of throwing. Callers emit it only afterwards,
// when the model is consistent again.
template <class F>
bool guarded(F&& f, QString& error)
{
    try {
        f();
        return true;
    } catch (const SQLite::Exception& e) {
        error = QStringLiteral("Sunucu veritabanı: %1").arg(vl::messageOf(e));
    } catch (const AdapterError& e) {
        error = e.message();
    }
    return false;
}

} // namespace

// Runs no query; rows appear with the first select or setFixedValues.
StoreTableModel::StoreTableModel(TsqliteDM& store, QString table, QVector<StoreColumn> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_store(store)
    , m_table(std::move(table))
    , m_columns(std::move(columns))
{
}

void StoreTableModel::setFixedValues(Values values)
{
    m_fixed = std::move(values);
    m_hasOwner = true;
    select();
}

// The function is called for each new row, not here, so a value such as today's date is current
// when the row is added.
void StoreTableModel::setInsertValues(std::function<Values()> values)
{
    m_insertValues = std::move(values);
}

// Without an owner the list stays empty: select reads nothing and insertRows refuses until
// setFixedValues is called. The pending row is reported first, while it still exists.
void StoreTableModel::clearRows()
{
    reportDroppedPending();
    beginResetModel();
    m_hasOwner = false;
    m_rows.clear();
    endResetModel();
}

// Table and column names go into the SQL as text, so they must come from the program's own
// definitions; values are bound separately. ID is always result column 0.
QString StoreTableModel::selectText(const QString& where) const
{
    QString sql = QStringLiteral("SELECT ID");
    for (const StoreColumn& c : m_columns)
        if (c.stored)
            sql += QStringLiteral(", ") + c.name;
    return sql + QStringLiteral(" FROM ") + m_table + where;
}

QVector<StoreTableModel::Row> StoreTableModel::readRows(const QString& where, const Values& values) const
{
    SQLite::Statement q(m_store.conn(), selectText(where).toStdString());
    bindAll(q, values);
    QVector<Row> rows;
    while (q.executeStep()) {
        Row row;
        row.id = q.getColumn(0).getInt();
        // Advances only for stored columns, while row.values gets an entry for each one. With an
        // unstored tick first, values[0] is 0 and values[1] comes from result column 1, so indexes
        // into m_columns and values stay equal.
        int next = 1;
        for (const StoreColumn& c : m_columns)
            row.values.append(c.stored ? columnValue(q.getColumn(next++)) : QVariant(0));
        rows.append(row);
    }
    return rows;
}

void StoreTableModel::select()
{
    reportDroppedPending();
    beginResetModel();
    m_rows.clear();
    if (m_hasOwner) {
        QString where;
        // Two fixed values give " WHERE BOLGEID = ? AND GUN = ?", bound in the same order; with
        // none, the whole table is read.
        for (const auto& f : m_fixed)
            where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + f.first
                + QStringLiteral(" = ?");
        QString error;
        if (!guarded([&] { m_rows = readRows(where + QStringLiteral(" ORDER BY ID"), m_fixed); }, error)) {
            m_rows.clear();
            // The reset must be closed on this path too, and before the error is emitted, so a
            // receiver does not meet a model in mid-reset.
            endResetModel();
            fail(error);
            return;
        }
    }
    endResetModel();
}

// Gives 0 for a row not yet stored; the row must exist.
qint32 StoreTableModel::idAt(int row) const
{
    return m_rows.at(row).id;
}

// ID 0 marks the row that is not in the store yet. There is at most one, because insertRows
// refuses a second.
int StoreTableModel::pendingRow() const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == 0)
            return i;
    return -1;
}

bool StoreTableModel::pendingTouched() const
{
    const int row = pendingRow();
    return row >= 0 && m_rows[row].touched;
}

// Returns the quoted headers of required columns that are empty and not excused by their
// optionalWhen column.
QStringList StoreTableModel::missingValues(const Row& row) const
{
    QStringList missing;
    for (int c = 0; c < m_columns.size(); ++c) {
        const StoreColumn& column = m_columns[c];
        if (!column.required)
            continue;
        if (storeCellHasValue(row.values[c]))
            continue;
        const int other = column.optionalWhen.isEmpty() ? -1 : columnOf(column.optionalWhen);
        // The isValid test matters: an unset choice would convert to 0 and could wrongly match a
        // code 0 in optionalCodes.
        if (other >= 0 && row.values[other].isValid()
            && column.optionalCodes.contains(static_cast<qint32>(row.values[other].toLongLong())))
            continue;
        missing.append(QLatin1Char('"') + column.header + QLatin1Char('"'));
    }
    return missing;
}

// Tries the edit on a copy and returns only what it newly leaves missing. If the row already lacks
// A and the edit empties B, the result is B alone, so an old incomplete row can still be edited
// elsewhere. Changing a choice counts too, when its new code makes an empty column required.
QStringList StoreTableModel::emptiedBy(const Row& row, int column, const QVariant& value) const
{
    Row changed = row;
    changed.values[column] = value;
    QStringList emptied = missingValues(changed);
    for (const QString& missing : missingValues(row))
        emptied.removeAll(missing);
    return emptied;
}

QString StoreTableModel::missingText(const Row& row) const
{
    return missingValues(row).join(QStringLiteral(", "));
}

// Reports only a row someone typed into; an untouched one disappears silently. Must run before
// m_rows is cleared or the row removed.
void StoreTableModel::reportDroppedPending()
{
    const int row = pendingRow();
    if (row >= 0 && m_rows[row].touched)
        fail(QStringLiteral("Yeni satır kaydedilmedi; eksik: %1.").arg(missingText(m_rows[row])));
}

// Takes out only the pending row, so the other rows keep their ticks, which a full select would
// lose.
void StoreTableModel::leavePendingRow()
{
    const int row = pendingRow();
    if (row < 0)
        return;
    reportDroppedPending();
    beginRemoveRows({}, row, row);
    m_rows.remove(row);
    endRemoveRows();
}

int StoreTableModel::rowOf(qint32 id) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == id)
            return i;
    return -1;
}

QVariant StoreTableModel::valueAt(int row, const QString& column) const
{
    const int c = columnOf(column);
    return c < 0 ? QVariant() : m_rows.at(row).values.at(c);
}

// Ignores case, as SQLite does for column names.
int StoreTableModel::columnOf(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void StoreTableModel::setChoices(const QString& column, std::shared_ptr<const ChoiceList> choices)
{
    const int c = columnOf(column);
    if (c < 0)
        return;
    m_columns[c].choices = std::move(choices);
    // The captions are looked up in data, so views must be told to ask again for the whole column.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, c), index(rowCount() - 1, c));
}

void StoreTableModel::setTicks(const QString& column, const QVector<int>& rows, bool ticked)
{
    const int c = columnOf(column);
    // A stored tick is left alone here, because this method changes only memory; such a tick has
    // to go through setData.
    if (c < 0 || m_columns[c].stored)
        return;
    for (int row : rows) {
        m_rows[row].values[c] = ticked ? 1 : 0;
        emit dataChanged(index(row, c), index(row, c), {Qt::CheckStateRole});
    }
}

// A flat table has no children, so a valid parent gets 0 rows.
int StoreTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int StoreTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant StoreTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const StoreColumn& column = m_columns.at(index.column());
    const QVariant& v = m_rows.at(index.row()).values.at(index.column());
    switch (column.kind) {
    case StoreColumnKind::Tick:
        // A tick answers only this role, so no 0 or 1 is drawn beside the box.
        if (role == Qt::CheckStateRole)
            return v.toInt() == 1 ? Qt::Checked : Qt::Unchecked;
        return {};
    case StoreColumnKind::Date:
        if (role == Qt::DisplayRole)
            return dayOf(v).toString(QStringLiteral("dd.MM.yyyy"));
        // The editor gets a QDate, not text; an unreadable date is an invalid QDate and displays
        // as empty text.
        if (role == Qt::EditRole)
            return dayOf(v);
        return {};
    case StoreColumnKind::Choice: {
        // The editor works with the code itself; only the display role turns it into a caption.
        if (role == Qt::EditRole)
            return v;
        if (role != Qt::DisplayRole || !v.isValid())
            return {};
        const int i = column.choices ? column.choices->indexOf(v.toInt()) : -1;
        if (i >= 0)
            return column.choices->items().at(i).caption;
        return column.unlistedShowsCode ? QVariant(v.toString()) : QVariant(QString());
    }
    case StoreColumnKind::Decimal:
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return numberText(v);
        return {};
    case StoreColumnKind::Integer:
    case StoreColumnKind::Text:
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return v.isValid() ? v.toString() : QString();
        return {};
    }
    return {};
}

QVariant StoreTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns.at(section).header;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags StoreTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid() || !m_columns.at(index.column()).editable)
        return f;
    // Checkable but not editable: a click toggles the box and no text editor opens over it.
    if (m_columns.at(index.column()).kind == StoreColumnKind::Tick)
        return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

// The value is first converted by the column's kind. A pending row then takes it in memory, while
// a stored row must pass the required check and the UPDATE before the cell changes.
bool StoreTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= m_rows.size() || !m_columns.at(index.column()).editable)
        return false;
    const StoreColumn& column = m_columns.at(index.column());
    const bool tick = column.kind == StoreColumnKind::Tick;
    // Ticks arrive under the check role and all other kinds under the edit role; anything else is
    // turned away without a message.
    if ((tick && role != Qt::CheckStateRole) || (!tick && role != Qt::EditRole))
        return false;
    QString refusal;
    const QVariant stored = storeCellValue(column, value, refusal);
    if (!refusal.isEmpty()) {
        fail(refusal);
        return false;
    }
    Row& row = m_rows[index.row()];
    if (row.id == 0) {
        row.values[index.column()] = stored;
        // An editor left empty commits an empty value; that is not typing.
        if (storeCellHasValue(stored))
            row.touched = true;
        emit dataChanged(index, index);
        if (missingValues(row).isEmpty())
            storePending(index.row());
        return true;
    }
    const QStringList emptied = emptiedBy(row, index.column(), stored);
    if (!emptied.isEmpty()) {
        fail(QStringLiteral("%1 boş bırakılamaz.").arg(emptied.join(QStringLiteral(", "))));
        return false;
    }
    if (column.stored) {
        // The fixed values are written again with the edited one. With BOLGEID and GUN fixed, sets
        // holds three entries at positions 1 to 3 and the ID is bound at 4.
        Values sets{{column.name, stored}};
        sets += m_fixed;
        QString sql = QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ");
        for (int i = 0; i < sets.size(); ++i)
            sql += (i ? QStringLiteral(", ") : QString()) + sets[i].first + QStringLiteral(" = ?");
        sql += QStringLiteral(" WHERE ID = ?");
        QString error;
        const bool ok = guarded(
            [&] {
                SQLite::Statement q(m_store.conn(), sql.toStdString());
                bindAll(q, sets);
                q.bind(static_cast<int>(sets.size()) + 1, row.id);
                q.exec();
            },
            error);
        if (!ok) {
            fail(error);
            return false;
        }
    }
    row.values[index.column()] = stored;
    emit dataChanged(index, index);
    return true;
}

// Joins the owner's values, the filled cells and the values that have no column in the grid into
// one INSERT. On failure the row stays pending with its values, and the next accepted edit tries
// again.
bool StoreTableModel::storePending(int row)
{
    Values values = m_fixed;
    // Empty cells are left out rather than written as NULL, so the table's own defaults apply to
    // them.
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].stored && !m_rows[row].values[c].isNull())
            values.append({m_columns[c].name, m_rows[row].values[c]});
    values += m_pendingExtra;
    QStringList names;
    QStringList marks;
    for (const auto& v : values) {
        names.append(v.first);
        marks.append(QStringLiteral("?"));
    }
    // SQLite does not accept empty column and value lists, so a row with nothing to write uses
    // DEFAULT VALUES.
    const QString sql = QStringLiteral("INSERT INTO ") + m_table
        + (values.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                            : QLatin1Char('(') + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES(")
                   + marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
    QVector<Row> inserted;
    QString error;
    const bool ok = guarded(
        [&] {
            SQLite::Statement q(m_store.conn(), sql.toStdString());
            bindAll(q, values);
            q.exec();
            const qint32 id = static_cast<qint32>(m_store.conn().getLastInsertRowid());
            // Read back, so the columns the store fills by default show what was stored.
            inserted = readRows(QStringLiteral(" WHERE ID = ?"), {{QStringLiteral("ID"), id}});
        },
        error);
    if (!ok || inserted.isEmpty()) {
        fail(error);
        return false;
    }
    // The row read back brings its real ID, which ends the pending state; later edits to it become
    // UPDATEs.
    m_rows[row] = inserted.front();
    m_pendingExtra.clear();
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit rowStored(row);
    return true;
}

bool StoreTableModel::insertRows(int row, int count, const QModelIndex& parent)
{
    // Needs an owner, since the fixed values must be known when the row is stored, and takes one
    // row at a time.
    if (parent.isValid() || !m_hasOwner || row < 0 || row > m_rows.size() || count != 1)
        return false;
    const int pending = pendingRow();
    if (pending >= 0) {
        if (m_rows[pending].touched)
            fail(QStringLiteral("Önce yeni satırı tamamlayın; eksik: %1.").arg(missingText(m_rows[pending])));
        return false;
    }
    Row added;
    for (const StoreColumn& c : m_columns)
        added.values.append(c.stored ? QVariant() : QVariant(0));
    m_pendingExtra.clear();
    // A preset for a grid column goes into its cell, where it can be seen and changed; any other
    // waits in m_pendingExtra for storePending. Presets do not mark the row touched, so a row
    // holding nothing else can be dropped without a message.
    if (m_insertValues)
        for (const auto& v : m_insertValues()) {
            const int c = columnOf(v.first);
            if (c >= 0)
                added.values[c] = v.second;
            else
                m_pendingExtra.append(v);
        }
    beginInsertRows({}, row, row);
    m_rows.insert(row, added);
    endInsertRows();
    return true;
}

bool StoreTableModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_rows.size())
        return false;
    QString error;
    const bool ok = guarded(
        [&] {
            // All rows go in one transaction: if one DELETE fails, none is removed from the store
            // and the grid stays as it was.
            SQLite::Transaction tx(m_store.conn());
            const std::string sql =
                (QStringLiteral("DELETE FROM ") + m_table + QStringLiteral(" WHERE ID = ?")).toStdString();
            for (int i = row; i < row + count; ++i) {
                // A pending row has nothing in the store to delete; it is only taken out of m_rows
                // below.
                if (m_rows[i].id == 0)
                    continue;
                SQLite::Statement q(m_store.conn(), sql);
                q.bind(1, m_rows[i].id);
                q.exec();
            }
            tx.commit();
        },
        error);
    if (!ok) {
        fail(error);
        return false;
    }
    beginRemoveRows({}, row, row + count - 1);
    m_rows.remove(row, count);
    endRemoveRows();
    return true;
}

void StoreTableModel::fail(const QString& message)
{
    emit storeError(message);
}

} // namespace vl::server
