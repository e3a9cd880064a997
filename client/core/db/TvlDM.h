#pragma once

// The client's data module: the one owner of the connection to the local
// SQLite database VELMORA.DB, the query helpers every screen reads and writes
// through, the settings file's options in ActiveUser, and the document
// operations several screens share. The program makes one instance (vlDM()).
//
// Threads and the lock: the UI thread, the background sender and the
// download worker share the one connection (SQLite serialized mode, WAL
// journal, 5 s busy timeout). Every public operation takes the module's
// recursive operation lock for its whole length: a query together with the
// reading of all its rows (rows are fetched into the Query before the lock
// is released), a multi-statement operation (deleteFatura, deleteTahsilat,
// schema work) inside one transaction. Work made of several calls holds a
// DbTransaction (one transaction under the lock) or, for work on the file
// itself such as backup or restore, lock() from the close to the reopening.
// No remote call may run while the lock is held.
//
// Errors: every database error is first shown through the message sink as
// "Hata !!! : <message>" and then thrown as DbError. A statement run by
// ExecQ in execute mode is also shown in the box "Hatalı SQL Cümlesi" and
// thrown with DbError::reported() set, so a save never reports success after
// a failure; a failed statement inside a DbTransaction rolls the whole
// transaction back when the exception leaves it.

#include "client/core/db/Query.h"
#include "client/core/kinds/TFaturaType.h"
#include "client/core/kinds/TMusteri.h"
#include "client/core/kinds/TReportType.h"
#include "client/core/messages/MessageSink.h"
#include "client/core/settings/TActiveUser.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace SQLite {
class Database;
}

namespace vl::client {

class DbTransaction;
class PackedRows;

class TvlDM {
public:
    // Loads the settings file of homeFolder into ActiveUser (a value that is
    // not a number is shown through the sink and stops the reading there).
    // Without a sink, messages go to the Qt log. No database is opened yet.
    explicit TvlDM(QString homeFolder, std::shared_ptr<MessageSink> sink = {});
    ~TvlDM();
    TvlDM(const TvlDM&) = delete;
    TvlDM& operator=(const TvlDM&) = delete;

    const QString& homeFolder() const { return m_home; }
    // VELMORA.DB and VELMORA.DAT in the home folder.
    QString databasePath() const;
    QString settingsPath() const;
    MessageSink& messages() const { return *m_sink; }

    // The settings file's text for key, or defaultValue (the file is read
    // anew, so a change saved elsewhere is seen).
    QString ReadSetting(const QString& key, const QString& defaultValue) const;

    // A copy of the signed-in salesperson's record, safe from any thread.
    TActiveUser activeUser() const;
    void setActiveUser(const TActiveUser& user);
    // Changes the record in place under its own mutex.
    void updateActiveUser(const std::function<void(TActiveUser&)>& change);

    // --- Connection -------------------------------------------------------

    // Closes any open connection and opens DBName, creating an empty file
    // (UTF-16 text encoding) when missing; WAL journal; the Turkish sort key
    // and lower-casing of TurkishSql registered (without ICU's Turkish rules
    // names order as plain text, told once a run through the message sink).
    // A database that already has tables is completed to the current schema.
    // Throws DbError.
    void ConnectToDB(const QString& DBName);
    void disconnect();
    bool isConnected() const;

    // The operation lock, for work that spans calls without a transaction
    // (closing, copying and reopening the file).
    std::unique_lock<std::recursive_mutex> lock() const;

    // --- Queries ------------------------------------------------------------

    // A new query for the caller to keep; empty SQL.
    std::unique_ptr<Query> CreateQ() const;
    // The calling thread's scratch query, the default of openQ, ExecQ and
    // closeQ. Do not start another operation on it while reading its rows.
    Query& tempQ();
    // Closes Q (the scratch query when null) and empties its SQL.
    void closeQ(Query* Q = nullptr);
    // ExecQ(SQL, true, Qry, params).
    void openQ(const QString& SQL, Query* Qry = nullptr, const QVariantMap& params = {});
    // openExecute true: runs the statement and fetches every row into
    // AQuery (the scratch query when null). false: executes it and returns
    // the number of rows changed. params bind ":NAME" placeholders (keys
    // without the colon); every placeholder needs a value.
    int ExecQ(const QString& SQLStr, bool openExecute, Query* AQuery = nullptr, const QVariantMap& params = {});
    // First column of the first row, or def when there is none or it is NULL.
    QVariant GetDBValue(const QString& SQL, const QVariant& def, const QVariantMap& params = {});
    // Column Nm of Q's current row, or Def when Q has no such column.
    static QVariant getFieldValue(const Query& Q, const QString& Nm, const QVariant& Def, bool isDate = false);
    // One prepared statement run once per row of positional ('?') values, in
    // one transaction; returns the rows changed.
    int ExecBatch(const QString& SQL, const QList<QVariantList>& rows);
    // The same for packed rows, their values bound as they were packed.
    int ExecBatch(const QString& SQL, const PackedRows& rows);

    // --- Documents ------------------------------------------------------------

    static QString FaturaTableHeader(TFaturaType F);
    static TFaturaType ReportTypeToFaturaType(TReportType R);
    // The snapshot of customer M.FKartNo for document kind T. Throws
    // ConvertError for a discount text that is not numbers joined by '+'.
    void ReadMusteriData(TMusteri& M, TFaturaType T);
    // Summed balance of the salesperson's customers (of the salesperson's
    // region when ActiveUser.FBolgeCariler is set), rounded to 2 decimals.
    double bolgeBakiyesi();
    // One cascaded discount step: T -= I * T / 100 when I > 0.
    static void IskontoDus(double& T, double I);
    // Appends a TBLLOG activity row dated now (vl::Clock), or today at 00:00
    // for the kilometre rows 998 and 999.
    void saveLog(int Islem, int modulID, int Plasiyer, int CariID, double Tutar, double Longitude, double Latitude,
                 double Miktar);
    // Deletes a stored trade document with its lines and reverses its effect
    // on the customer's balance and on stock, in one transaction; an unsent
    // sale takes the unsent payment it wrote (LocalDocuments) with it. False,
    // changing nothing, for K < 1 or a kind that is not a trade document.
    bool deleteFatura(TFaturaType T, int K);
    // The collections (KARTNO) that unsent sale K of kind T wrote as its own
    // payment and that are unsent too: what deleteFatura takes with the sale.
    // None for a sent sale or a kind that is not an outgoing sale.
    QList<int> salePayments(TFaturaType T, int K);
    // Deletes a stored collection with all its parts and gives its amount
    // back to the customer's balance, in one transaction. Always false.
    bool deleteTahsilat(int K);

    // --- Schema ---------------------------------------------------------------

    // Replaces the file at FileName by a new database holding the whole
    // schema and no rows, built in one transaction on a connection of its
    // own; ActiveUser.FBinaIci takes BinaIci. This module's connection to that
    // file is closed; the caller reopens it afterwards. On failure
    // the message is shown ("Hata"), no file is left, and DbError is thrown.
    void CreateDatabase(const QString& FileName, bool BinaIci);
    // The three steps of the schema on this module's connection.
    void CreateTables();
    void CreateIndexes();
    void CreateViews();
    // Adds what an older database lacks: tables, columns (ALTER TABLE ADD
    // COLUMN with the declared type), indexes, and views that are missing or
    // defined differently. One transaction.
    void completeSchema();

private:
    friend class DbTransaction;

    struct Result {
        QStringList names;
        QList<QVariantList> rows;
        int changes = 0;
    };

    TvlDM(QString homeFolder, std::shared_ptr<MessageSink> sink, bool loadSettings);
    void loadSettings();
    SQLite::Database& db();
    Result run(const QString& sql, const QVariantMap& params, bool fetchRows);
    [[noreturn]] void fail(const QString& message);
    // Raw statements of the transaction machinery; lock held by the caller.
    void execRaw(const char* sql);
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();

    QString m_home;
    std::shared_ptr<MessageSink> m_sink;
    mutable std::recursive_mutex m_lock;
    std::unique_ptr<SQLite::Database> m_db;
    // Nesting of DbTransaction; the outer one is a transaction, inner ones
    // savepoints. Guarded by m_lock.
    int m_transactionDepth = 0;

    std::mutex m_tempQueriesMutex;
    std::unordered_map<std::thread::id, std::unique_ptr<Query>> m_tempQueries;

    mutable std::mutex m_userMutex;
    TActiveUser m_activeUser;
};

// The program's one data module; set by the program at start.
TvlDM& vlDM();
void setVlDM(TvlDM* dm);

} // namespace vl::client
