#pragma once

// The server store VELMORA.DB: one connection, opened for one use (a remote
// call, a count or lookup, an editor window) and closed with the object.
// Opening creates the file when it is missing and completes its tables, so
// every user sees all tables and columns.
//
// Threads: an instance belongs to the thread that made it; other threads
// make their own. Connections wait up to 5 s for one another's locks.
// Errors, including a file that cannot be opened or created, are thrown as
// AdapterError.

#include <SQLiteCpp/Database.h>

#include <QString>

namespace vl::server {

class TsqliteDM {
public:
    // The store file in the server's program folder.
    static QString storeFile(const QString& exeDir);

    // Connects to DBName (ConnectToDB) and completes its tables.
    explicit TsqliteDM(const QString& DBName);
    TsqliteDM(const TsqliteDM&) = delete;
    TsqliteDM& operator=(const TsqliteDM&) = delete;

    // For queries of the store's users; bind every value as a parameter.
    SQLite::Database& conn() { return m_conn; }

    // The number of print-layout items of all document types.
    int DizaynCount();
    // The salesperson's default warehouse and cash box from the first
    // TBLYETKILER row of PID; 1 and 1 when there is none.
    void ReadDepoKasa(qint32 PID, qint32& DepoID, qint32& KasaID);
    // Adds a TBLYETKILER row for salesperson ID unless one exists.
    void CheckPersonelYetki(qint32 ID, const QString& Adi);

    // A region with its customers, in one transaction.
    void deleteBolge(qint32 bolgeId);
    // A protocol with its customer rules, stock rules and campaigns, in one transaction.
    void deleteProtokol(qint32 protokolId);

private:
    SQLite::Database m_conn;
};

} // namespace vl::server
