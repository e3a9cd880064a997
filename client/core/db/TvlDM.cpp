/*
 * Owns the SQLite connection and runs the program's statements on it. run prepares, binds, steps
 * and copies the result out under one recursive lock; openQ, ExecQ and GetDBValue build on it,
 * while the two ExecBatch forms reuse one prepared statement for many rows inside a DbTransaction.
 * Transactions nest by a depth counter, with savepoints below the outermost level. SQLite errors
 * end in fail, which tells the sink and throws DbError. The active user and the per-thread scratch
 * queries each have a mutex of their own.
 */
#include "client/core/db/TvlDM.h"

#include "client/core/db/DbError.h"
#include "client/core/db/DbTransaction.h"
#include "client/core/db/PackedRows.h"
#include "client/core/db/TurkishSqlite.h"
#include "client/core/messages/LogMessageSink.h"
#include "client/core/settings/ClientPaths.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/texts/ConvertError.h"
#include "core/Error.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QDir>

#include <atomic>
#include <cmath>
#include <string>

namespace vl::client {

namespace {

// How long a statement waits for a lock held by another connection before SQLite reports it as
// busy.
constexpr int kBusyTimeoutMs = 5000;

std::atomic<TvlDM*> g_vlDM{nullptr};

// The plain order without Turkish rules is told once a run, not at every
// reopening of the database.
std::atomic<bool> g_plainOrderTold{false};

// Chooses the SQLite storage class by the QVariant's type. Indexes start at 1, as SQLite counts
// parameters.
void bindValue(SQLite::Statement& st, int index, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        st.bind(index);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool: st.bind(index, int32_t(v.toBool() ? 1 : 0)); return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: st.bind(index, int64_t(v.toLongLong())); return;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // SQLite would store NaN as NULL without an error, so a number that is not finite is
        // refused here.
        if (!std::isfinite(d))
            throw DbError(QStringLiteral("Sorguya verilen bir sayı sonlu değil"));
        st.bind(index, d);
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        st.bind(index, bytes.constData(), int(bytes.size()));
        return;
    }
    // Year-first text with fixed widths, so comparing the texts also compares the dates.
    case QMetaType::QDate: st.bind(index, v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString()); return;
    case QMetaType::QDateTime:
        st.bind(index, v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
        return;
    default: st.bind(index, v.toString().toStdString()); return;
    }
}

QVariant columnValue(const SQLite::Column& c)
{
    // The type is that of this cell, not of the column's declaration, so one column can give a
    // double in one row and a text in the next.
    switch (c.getType()) {
    case SQLITE_INTEGER: return QVariant(qint64(c.getInt64()));
    case SQLITE_FLOAT: return QVariant(c.getDouble());
    case SQLITE_TEXT: return QVariant(QString::fromUtf8(c.getText(), c.getBytes()));
    case SQLITE_BLOB: return QVariant(QByteArray(static_cast<const char*>(c.getBlob()), c.getBytes()));
    default: return {};
    }
}

} // namespace

TvlDM::TvlDM(QString homeFolder, std::shared_ptr<MessageSink> sink)
    : TvlDM(std::move(homeFolder), std::move(sink), true)
{
}

// A null sink is replaced by a log sink, because the other methods use m_sink without checking it.
TvlDM::TvlDM(QString homeFolder, std::shared_ptr<MessageSink> sink, bool loadSettingsNow)
    : m_home(std::move(homeFolder))
    , m_sink(sink ? std::move(sink) : std::make_shared<LogMessageSink>())
{
    if (loadSettingsNow)
        loadSettings();
}

TvlDM::~TvlDM()
{
    TvlDM* self = this;
    // Clears the global pointer only while it still points here, so destroying an older module
    // does not unset a newer one.
    g_vlDM.compare_exchange_strong(self, nullptr);
}

QString TvlDM::databasePath() const
{
    return QDir(m_home).filePath(QString::fromLatin1(kDatabaseFileName));
}

QString TvlDM::settingsPath() const
{
    return ClientSettings::fileIn(m_home);
}

// Reads into a fresh user and stores it in every case: when load returns false it stays as
// constructed, and a ConvertError or SettingsError is shown rather than passed on.
void TvlDM::loadSettings()
{
    TActiveUser user;
    ClientSettings settings(settingsPath());
    try {
        if (settings.load())
            readActiveUserSettings(settings, user);
    } catch (const ConvertError& e) {
        m_sink->showMessage(e.message());
    } catch (const SettingsError& e) {
        m_sink->showMessage(e.message());
    }
    setActiveUser(user);
}

// Opens the settings file anew at each call. Unlike loadSettings it catches nothing, so an error
// from load reaches the caller.
QString TvlDM::ReadSetting(const QString& key, const QString& defaultValue) const
{
    ClientSettings settings(settingsPath());
    settings.load();
    return settings.ReadSetting(key, defaultValue);
}

TActiveUser TvlDM::activeUser() const
{
    std::lock_guard guard(m_userMutex);
    return m_activeUser;
}

void TvlDM::setActiveUser(const TActiveUser& user)
{
    std::lock_guard guard(m_userMutex);
    m_activeUser = user;
}

// Runs change with m_userMutex held, so reading and writing back are one step for other threads.
// change should not call activeUser or setActiveUser, which take the same mutex.
void TvlDM::updateActiveUser(const std::function<void(TActiveUser&)>& change)
{
    std::lock_guard guard(m_userMutex);
    change(m_activeUser);
}

// --- Connection ---------------------------------------------------------------

void TvlDM::ConnectToDB(const QString& DBName)
{
    // The lock is recursive, so disconnect and GetDBValue can take it again below. The old
    // connection goes first; if opening fails, the module is left without one.
    std::lock_guard guard(m_lock);
    disconnect();
    try {
        auto conn = std::make_unique<SQLite::Database>(
            DBName.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_FULLMUTEX,
            kBusyTimeoutMs);
        // Takes effect only while the file is still empty.
        conn->exec("PRAGMA encoding = 'UTF-16'");
        // Journaling stays on: a crash mid-save must not damage the file.
        conn->exec("PRAGMA journal_mode = WAL");
        // The reports join every document line to its stock card and unit;
        // with the default cache of 2 MiB a large device reads the same
        // pages from the file again for each line. Pages are taken as used.
        conn->exec("PRAGMA cache_size = -32768");
        // Names order and match as Turkish text on every connection; a
        // device whose ICU lacks the Turkish rules works on in plain order.
        if (registerTurkishText(conn->getHandle()) == TurkishOrder::PlainText && !g_plainOrderTold.exchange(true))
            m_sink->showMessage(
                QStringLiteral("Türkçe sıralama kuralları yüklenemedi: adlar düz metin sırasıyla listelenecek"));
        // Stored only after the settings and functions are in place; until then an exception
        // closes the new connection with conn.
        m_db = std::move(conn);
    } catch (const SQLite::Exception& e) {
        fail(QStringLiteral("%1 açılamadı: %2").arg(DBName, vl::messageOf(e)));
    } catch (const DbError& e) {
        fail(QStringLiteral("%1 açılamadı: %2").arg(DBName, e.message()));
    }
    const QVariant tables = GetDBValue(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"), 0);
    // A newly created file has no tables and is left as it is.
    if (tables.toLongLong() > 0)
        completeSchema();
}

void TvlDM::disconnect()
{
    std::lock_guard guard(m_lock);
    m_db.reset();
}

bool TvlDM::isConnected() const
{
    std::lock_guard guard(m_lock);
    return m_db != nullptr;
}

// While a caller holds this, its own calls still get through, because the lock is recursive, and
// other threads' run calls wait until it is released.
std::unique_lock<std::recursive_mutex> TvlDM::lock() const
{
    return std::unique_lock<std::recursive_mutex>(m_lock);
}

SQLite::Database& TvlDM::db()
{
    if (!m_db)
        fail(QStringLiteral("Yerel veritabanı açık değil"));
    return *m_db;
}

// Does not return, and callers rely on that: they go on as if the tested condition held. The
// prefix is for the sink only; the exception carries the bare message.
void TvlDM::fail(const QString& message)
{
    m_sink->showMessage(QStringLiteral("Hata !!! : ") + message);
    throw DbError(message);
}

TvlDM::Result TvlDM::run(const QString& sql, const QVariantMap& params, bool fetchRows)
{
    std::lock_guard guard(m_lock);
    SQLite::Database& conn = db();
    Result result;
    try {
        SQLite::Statement st(conn, sql.toStdString());
        for (auto it = params.cbegin(); it != params.cend(); ++it) {
            // Keys may come with or without the colon: "B" and ":B" both look up ":B".
            const QString name = it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key();
            const int index = st.getIndex(name.toStdString().c_str());
            if (index == 0)
                fail(QStringLiteral("Sorguda %1 parametresi yok").arg(name));
            bindValue(st, index, it.value());
        }
        // Unknown names were refused above, so a smaller count means a parameter without a value,
        // which SQLite would read as NULL. A name used twice in the text counts once.
        if (params.size() < st.getBindParameterCount())
            fail(QStringLiteral("Sorgunun bir parametresinin değeri yok: %1").arg(sql));
        if (fetchRows) {
            const int columns = st.getColumnCount();
            // Names come from the statement, so they are there even when no row follows.
            for (int i = 0; i < columns; ++i)
                result.names.append(QString::fromUtf8(st.getColumnName(i)));
            while (st.executeStep()) {
                QVariantList row;
                row.reserve(columns);
                for (int i = 0; i < columns; ++i)
                    row.append(columnValue(st.getColumn(i)));
                result.rows.append(std::move(row));
            }
        } else {
            // Steps to the end, so a statement that also returns rows is completed; the rows are
            // dropped.
            while (st.executeStep()) {
            }
            // Read under the same lock, because the count belongs to the connection and another
            // thread's statement would replace it.
            result.changes = conn.getChanges();
        }
    } catch (const SQLite::Exception& e) {
        // Only SQLite's exceptions are caught, so a DbError already reported by fail is not
        // reported twice.
        fail(vl::messageOf(e));
    }
    return result;
}

void TvlDM::execRaw(const char* sql)
{
    try {
        db().exec(sql);
    } catch (const SQLite::Exception& e) {
        fail(vl::messageOf(e));
    }
}

// The outermost level begins a real transaction and inner ones set savepoints: at depth 1 this
// runs SAVEPOINT vl_level_1. IMMEDIATE takes the write lock at once, so any waiting happens here
// and not halfway through. The three transaction methods do not take m_lock themselves; the caller
// must hold it from begin to end, or other threads' statements would join in.
void TvlDM::beginTransaction()
{
    if (m_transactionDepth == 0)
        execRaw("BEGIN IMMEDIATE");
    else
        execRaw(("SAVEPOINT vl_level_" + std::to_string(m_transactionDepth)).c_str());
    // Raised only after the statement succeeded, so a failed BEGIN leaves the depth unchanged.
    ++m_transactionDepth;
}

void TvlDM::commitTransaction()
{
    const int level = m_transactionDepth - 1;
    // Autocommit being on means SQLite has already rolled back the whole transaction, as it can
    // after an error such as a full disk. Going on would report lost work as saved.
    if (!m_db || sqlite3_get_autocommit(m_db->getHandle()))
        fail(QStringLiteral("İşlem önceki bir hatayla sona erdi; hiçbir kısmı saklanmadı"));
    if (level == 0)
        execRaw("COMMIT");
    else
        execRaw(("RELEASE vl_level_" + std::to_string(level)).c_str());
    // A failed commit throws before this, leaving the level for rollbackTransaction to take off.
    --m_transactionDepth;
}

void TvlDM::rollbackTransaction()
{
    // Lowered first, so the depth is right even if SQLite has already ended the transaction or the
    // rollback throws.
    const int level = --m_transactionDepth;
    if (!m_db || sqlite3_get_autocommit(m_db->getHandle()))
        return;
    if (level == 0) {
        execRaw("ROLLBACK");
    } else {
        const std::string name = "vl_level_" + std::to_string(level);
        // ROLLBACK TO undoes the work but leaves the savepoint open; RELEASE then removes it.
        execRaw(("ROLLBACK TO " + name).c_str());
        execRaw(("RELEASE " + name).c_str());
    }
}

// --- Queries ------------------------------------------------------------------

std::unique_ptr<Query> TvlDM::CreateQ() const
{
    return std::make_unique<Query>();
}

// The mutex guards the map only. The reference stays valid when other threads add entries, because
// each Query is allocated apart from the map.
Query& TvlDM::tempQ()
{
    std::lock_guard guard(m_tempQueriesMutex);
    auto& slot = m_tempQueries[std::this_thread::get_id()];
    if (!slot)
        slot = std::make_unique<Query>();
    return *slot;
}

void TvlDM::closeQ(Query* Q)
{
    (Q ? *Q : tempQ()).clear();
}

void TvlDM::openQ(const QString& SQL, Query* Qry, const QVariantMap& params)
{
    ExecQ(SQL, true, Qry, params);
}

int TvlDM::ExecQ(const QString& SQLStr, bool openExecute, Query* AQuery, const QVariantMap& params)
{
    Query& q = AQuery ? *AQuery : tempQ();
    // Closed before running, so a failed statement leaves no rows of the previous one to be read.
    q.close();
    q.setSQL(SQLStr);
    if (openExecute) {
        Result r = run(SQLStr, params, true);
        q.setResult(std::move(r.names), std::move(r.rows));
        return q.recordCount();
    }
    try {
        const Result r = run(SQLStr, params, false);
        q.setRowsAffected(r.changes);
        return r.changes;
    } catch (const DbError& e) {
        // Execute mode adds a message box with the error text and throws again as a DbError whose
        // second argument is true; open mode lets run's error pass unchanged.
        m_sink->showMessageBox(QStringLiteral("Hatalı SQL Cümlesi"),
                               QStringLiteral("SQL Cümlesinde Hata\r\n\r\nHata:") + e.message());
        throw DbError(e.message(), true);
    }
}

// Returns def for no rows as well as for a NULL in the first cell, so a caller cannot tell the two
// apart.
QVariant TvlDM::GetDBValue(const QString& SQL, const QVariant& def, const QVariantMap& params)
{
    const Result r = run(SQL, params, true);
    if (r.rows.isEmpty() || r.rows.first().isEmpty() || r.rows.first().first().isNull())
        return def;
    return r.rows.first().first();
}

QVariant TvlDM::getFieldValue(const Query& Q, const QString& Nm, const QVariant& Def, bool)
{
    // Def stands in only for an absent column; a NULL in a present one is returned as NULL, unlike
    // in GetDBValue.
    return Q.hasField(Nm) ? Q.value(Nm) : Def;
}

int TvlDM::ExecBatch(const QString& SQL, const QList<QVariantList>& rows)
{
    DbTransaction transaction(*this);
    int changes = 0;
    try {
        SQLite::Statement st(db(), SQL.toStdString());
        for (const QVariantList& row : rows) {
            // Checked for each row because reset keeps the old bindings: a shorter row would
            // otherwise silently reuse values of the row before.
            if (row.size() != st.getBindParameterCount())
                fail(QStringLiteral("Toplu yazılan bir satırda %2 parametre için %1 değer var")
                         .arg(row.size())
                         .arg(st.getBindParameterCount()));
            for (qsizetype i = 0; i < row.size(); ++i)
                bindValue(st, int(i + 1), row[i]);
            while (st.executeStep()) {
            }
            changes += db().getChanges();
            // A statement has to be reset before new values can be bound to it.
            st.reset();
        }
    } catch (const SQLite::Exception& e) {
        fail(vl::messageOf(e));
    }
    // Reached only when every row was written; any error leaves by exception before it.
    transaction.commit();
    return changes;
}

// Reads a flat stream of values in which RowEnd closes a row; index counts the values since the
// last one. With two parameters, value, value, RowEnd binds 1 and 2, runs the statement and starts
// again at 0.
int TvlDM::ExecBatch(const QString& SQL, const PackedRows& rows)
{
    DbTransaction transaction(*this);
    sqlite3* conn = db().getHandle();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(conn, SQL.toUtf8().constData(), -1, &raw, nullptr) != SQLITE_OK)
        fail(QString::fromUtf8(sqlite3_errmsg(conn)));
    // Declared after transaction, so on an exception the statement is finalized before the
    // transaction object is destroyed.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> st(raw, sqlite3_finalize);
    const int parameters = sqlite3_bind_parameter_count(raw);
    const auto check = [&](int rc) {
        if (rc != SQLITE_OK && rc != SQLITE_DONE)
            fail(QString::fromUtf8(sqlite3_errmsg(conn)));
    };
    int changes = 0;
    int index = 0;
    for (PackedRows::Reader values(rows); !values.atEnd();) {
        if (values.kind() == PackedRows::Kind::RowEnd) {
            values.next();
            if (index != parameters)
                fail(QStringLiteral("Toplu yazılan bir satırda %2 parametre için %1 değer var")
                         .arg(index)
                         .arg(parameters));
            int rc = SQLITE_ROW;
            while (rc == SQLITE_ROW)
                rc = sqlite3_step(raw);
            check(rc);
            changes += sqlite3_changes(conn);
            check(sqlite3_reset(raw));
            index = 0;
            continue;
        }
        if (++index > parameters)
            fail(QStringLiteral("Toplu yazılan bir satırda %1 parametreden fazla değer var").arg(parameters));
        switch (values.kind()) {
        case PackedRows::Kind::Null:
            // A null has no content to read, so the reader is moved on explicitly here, as at
            // RowEnd.
            values.next();
            check(sqlite3_bind_null(raw, index));
            break;
        case PackedRows::Kind::Integer: check(sqlite3_bind_int64(raw, index, values.integer())); break;
        case PackedRows::Kind::Real: {
            const double d = values.real();
            if (!std::isfinite(d))
                throw DbError(QStringLiteral("Sorguya verilen bir sayı sonlu değil"));
            check(sqlite3_bind_double(raw, index, d));
            break;
        }
        case PackedRows::Kind::Utf16Text: {
            const QByteArrayView text = values.text();
            // SQLITE_STATIC binds without copying, so the bytes must stay in place until the row
            // has been stepped. The size is in bytes, not characters.
            check(sqlite3_bind_text16(raw, index, text.data(), int(text.size()), SQLITE_STATIC));
            break;
        }
        case PackedRows::Kind::Utf8Text: {
            const QByteArrayView text = values.text();
            check(sqlite3_bind_text(raw, index, text.data(), int(text.size()), SQLITE_STATIC));
            break;
        }
        // Handled before the switch; listed so that all kinds are covered.
        case PackedRows::Kind::RowEnd: break;
        }
    }
    transaction.commit();
    return changes;
}

TvlDM& vlDM()
{
    TvlDM* dm = g_vlDM.load();
    // setVlDM must have run first; qFatal ends the program otherwise.
    if (!dm)
        qFatal("the program has not set its data module");
    return *dm;
}

void setVlDM(TvlDM* dm)
{
    // Only the pointer is kept, so the caller still owns the module.
    g_vlDM.store(dm);
}

} // namespace vl::client
