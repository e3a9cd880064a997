/*
 * Opens the server store, completes its tables and runs the few queries that belong to the store
 * itself. The constructor opens the file first and then checks the tables, so the methods can rely
 * on the schema being in place. They run inside guarded, which turns SQLite errors into
 * AdapterError, and those that write use a transaction that rolls back unless commit is reached.
 */
#include "store/TsqliteDM.h"

#include "core/Error.h"
#include "store/ServerFileError.h"
#include "store/TSQLiteTables.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QDir>
#include <QFile>

#include <mutex>

namespace vl::server {

namespace {

constexpr int kBusyTimeoutMs = 5000;

SQLite::Database open(const QString& path)
{
    try {
        return SQLite::Database(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                                kBusyTimeoutMs);
    } catch (const SQLite::Exception& e) {
        // Carries two texts, one with the file's path and one without it.
        throw ServerFileError(
            QStringLiteral("Cannot open the server store %1: %2").arg(QDir::toNativeSeparators(path), vl::messageOf(e)),
            QStringLiteral("Cannot open the server store: %1").arg(vl::messageOf(e)));
    }
}

// Runs f and passes its result on by value; f may also return nothing. Only SQLite::Exception is
// translated, other exceptions pass through unchanged.
template <class F>
auto guarded(F&& f)
{
    try {
        return f();
    } catch (const SQLite::Exception& e) {
        throw AdapterError(QStringLiteral("Server store: %1").arg(vl::messageOf(e)));
    }
}

} // namespace

QString TsqliteDM::storeFile(const QString& exeDir)
{
    return QDir(exeDir).filePath(QStringLiteral("VELMORA.DB"));
}

TsqliteDM::TsqliteDM(const QString& DBName)
    : m_conn(open(DBName))
{
    // Concurrent first uses would otherwise race to create the same tables.
    static std::mutex checkLock;
    // The lock covers threads of this process only; another process is held off by SQLite's own
    // file locks.
    const std::lock_guard lock(checkLock);
    TSQLiteTables::CheckTables(m_conn);
}

int TsqliteDM::DizaynCount()
{
    return guarded([this] {
        SQLite::Statement q(m_conn, "SELECT Count(*) AS SAYAC FROM TBLPRINTER");
        // Count(*) gives one row even for an empty table, so the result of the step needs no test.
        q.executeStep();
        return q.getColumn(0).getInt();
    });
}

void TsqliteDM::ReadDepoKasa(qint32 PID, qint32& DepoID, qint32& KasaID)
{
    // Set before the query, so the defaults also hold when it throws. A row that exists replaces
    // both: a NULL column reads as 0, not as 1.
    DepoID = 1;
    KasaID = 1;
    guarded([&] {
        SQLite::Statement q(m_conn, "SELECT DEPOID, KASAID FROM TBLYETKILER WHERE PERSONELID = ? ORDER BY ID LIMIT 1");
        q.bind(1, PID);
        if (q.executeStep()) {
            DepoID = q.getColumn(0).getInt();
            KasaID = q.getColumn(1).getInt();
        }
    });
}

void TsqliteDM::CheckPersonelYetki(qint32 ID, const QString& Adi)
{
    guarded([&] {
        // The count and the insert share one transaction, so two connections cannot both find no
        // row and both add one. An existing row keeps its stored name even if Adi differs.
        SQLite::Transaction tx(m_conn);
        SQLite::Statement count(m_conn, "SELECT Count(*) AS SAYAC FROM TBLYETKILER WHERE PERSONELID = ?");
        count.bind(1, ID);
        count.executeStep();
        if (count.getColumn(0).getInt() == 0) {
            SQLite::Statement insert(m_conn, "INSERT INTO TBLYETKILER(PERSONELID, PERSONELADI) VALUES(?, ?)");
            insert.bind(1, ID);
            insert.bind(2, Adi.toStdString());
            insert.exec();
        }
        tx.commit();
    });
}

void TsqliteDM::deleteBolge(qint32 bolgeId)
{
    guarded([&] {
        SQLite::Transaction tx(m_conn);
        // No foreign key cascades here, so the detail rows are deleted by BOLGEID and the region
        // by its own ID. An unknown id deletes nothing and is no error.
        for (const char* sql :
             {"DELETE FROM TBLBOLGELERDETAY WHERE BOLGEID = ?", "DELETE FROM TBLBOLGELER WHERE ID = ?"}) {
            SQLite::Statement q(m_conn, sql);
            q.bind(1, bolgeId);
            q.exec();
        }
        tx.commit();
    });
}

void TsqliteDM::deleteProtokol(qint32 protokolId)
{
    guarded([&] {
        SQLite::Transaction tx(m_conn);
        // The same id is bound to each statement: the three dependent tables match it on
        // PROTOKOLID, the header on ID. A failure part way restores the rows already deleted.
        for (const char* sql :
             {"DELETE FROM TBLPROTOKOLCARI WHERE PROTOKOLID = ?", "DELETE FROM TBLPROTOKOLSTOK WHERE PROTOKOLID = ?",
              "DELETE FROM TBLPROTOKOLKAMPANYA WHERE PROTOKOLID = ?", "DELETE FROM TBLPROTOKOLBASLIK WHERE ID = ?"}) {
            SQLite::Statement q(m_conn, sql);
            q.bind(1, protokolId);
            q.exec();
        }
        tx.commit();
    });
}

} // namespace vl::server
