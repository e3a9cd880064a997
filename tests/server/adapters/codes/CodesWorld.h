#pragma once

// A Codes back office for the adapter's tests, on the double or on a live
// SQL Server (ErpTestServer): a company database with the tables and columns
// the adapter reads and writes (the keys of the tables its scripts insert
// into numbered by the server) and the server's extra tables, a master
// database with the shared tables, and a program folder whose VELMORA.DAT
// names the company database, company "01" and period "2024"; the clock at
// 3 March 2024 14:05:09.
//
// Rows every test finds: salesperson 17 (Ali Yılmaz, branch 3, Codes user 40
// with cash box 2), branches 3 "S03" and 5 "S05", company 1 "01" with period
// 7 "2024".
//
// On the double the master tables lie in the company database (the double
// drops the database qualifier), plain SELECTs run for real after
// tsqlToSqlite, and of an import script the double writes its duplicate-log
// row, and by a trigger the document's head (FaturaBaslik, or OdemeBaslik
// for module 1) with its type, customer and number.

#include "ErpTestServer.h"

#include "codes/TvlCodesDataMod.h"

#include <QDateTime>
#include <QMap>
#include <QTemporaryDir>

#include <memory>

namespace vl::test {

// The adapter with its protected parts in reach of the tests.
class TestCodes : public vl::server::TvlCodesDataMod {
public:
    using TvlCodesDataMod::TvlCodesDataMod;
    using TvlCodesDataMod::vlDataInsert;
    const QString& firma() const { return FFirma; }
    const QString& donem() const { return FDonem; }
    qint32 codesUser() const { return FCodesUser; }
    bool isConnected() const { return TvlCodesDataMod::isConnected(); }
};

class CodesWorld {
public:
    static const QDateTime kNow;

    explicit CodesWorld(ErpTestServer& server);
    ~CodesWorld();
    CodesWorld(const CodesWorld&) = delete;
    CodesWorld& operator=(const CodesWorld&) = delete;

    ErpTestServer& server() { return m_server; }
    const QString& company() const { return m_company; }
    // The master database's name, as the adapter writes it.
    const QString& master() const { return m_master; }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    // Changes VELMORA.DAT: "SECTION/KEY" -> value; an empty value removes the key.
    void setSettings(const QMap<QString, QString>& settings);
    // A new adapter on the current VELMORA.DAT; connected unless told not to.
    std::unique_ptr<TestCodes> adapter(bool connect = true);

    // A row of the company database, or of the master database.
    void insert(const QString& table, const QVariantMap& row);
    void insertMaster(const QString& table, const QVariantMap& row);
    // Every insert into the company table fails in the database from now on.
    void refuseInserts(const QString& table);

    // SELECT COUNT(*) FROM `from` (a table and its condition) through the adapter.
    static int count(vl::server::TvlUniversalDataMod& adapter, const QString& from);

private:
    void createCompanyTables();
    void createMasterTables();
    void addDoubleRules();
    void addRows();

    ErpTestServer& m_server;
    QTemporaryDir m_dir;
    QString m_company;
    QString m_master;
    // Where the master tables lie: the master database, or on the double the company's.
    QString m_masterDatabase;
};

} // namespace vl::test
