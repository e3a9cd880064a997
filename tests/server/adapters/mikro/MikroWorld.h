#pragma once

// A Mikro database for the adapter's tests, on the double or on a live SQL
// Server (ErpTestServer): Mikro's tables with the columns the adapter reads
// and writes, empty, each of the six keyed tables already with a plain VLID
// column (so tests choose the keys); the extra tables the adapter uses; a
// program folder with VELMORA.DAT pointing at the database; the clock at
// 3 March 2024 14:05:09.
//
// Mikro's own functions are stood in for by test tables: fn_DepodakiMiktar
// by VLT_MIKTAR (kod, miktar), StokEnvanterYonetimi by VLT_ENVANTER (kod,
// depo, miktar), fn_CariHesapDurum by VLT_BAKIYE (kod, A, B); the statement
// view CARI_HESAP_HAREKETLERI_CHOOSE_20 is a table. On a live server the
// stand-in functions read those tables; on the double, rules answer each of
// the adapter's statements the way its T-SQL does, and run its ALTER TABLE
// and CREATE VIEW for real in SQLite.

#include "ErpTestServer.h"

#include "mikro/TvlMikroDataMod.h"

#include <QDateTime>
#include <QMap>
#include <QTemporaryDir>

#include <memory>

namespace vl::test {

// The adapter with its protected parts in reach of the tests.
class TestMikro : public vl::server::TvlMikroDataMod {
public:
    using TvlMikroDataMod::isConnected;
    using TvlMikroDataMod::TvlMikroDataMod;
    using TvlMikroDataMod::vlDataInsert;
    bool mikro16() const { return FMikro16; }
    bool useGuid() const { return FUseMikroGUID; }
};

class MikroWorld {
public:
    static const QDateTime kNow;
    // The six keyed tables, in the order the adapter adds their key.
    static const QStringList kKeyedTables;

    explicit MikroWorld(ErpTestServer& server);
    ~MikroWorld();
    MikroWorld(const MikroWorld&) = delete;
    MikroWorld& operator=(const MikroWorld&) = delete;

    ErpTestServer& server() { return m_server; }
    const QString& database() const { return m_database; }
    QString programDir() const { return m_dir.path(); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    // Changes VELMORA.DAT: "SECTION/KEY" -> value; an empty value removes the key.
    void setSettings(const QMap<QString, QString>& settings);
    // A new adapter on the current VELMORA.DAT; connected unless told not to.
    std::unique_ptr<TestMikro> adapter(bool connect = true);

    void insert(const QString& table, const QVariantMap& row) { m_server.insert(m_database, table, row); }
    void exec(const QString& sql) { m_server.exec(m_database, sql); }
    // The customer (VLID 5, "120.01"), salesperson (VLID 17, "P17"), depots
    // (VLID 1 and 2: numbers 3 and 5), cash box (VLID 2, "K02") and stock
    // cards (sto_plu_no 3 and 6) the sample uploads name; on the double also
    // the rows a document's batch writes in Mikro, made when its log row is.
    static constexpr qint32 kCariVlid = 5;
    static constexpr qint32 kPersonelVlid = 17;
    void prepareImports();
    // COUNT(*) of "FROM <from>" as the adapter reads it; -1 without a row.
    static int count(vl::server::TvlUniversalDataMod& adapter, const QString& from);

    // Takes the VLID column off the tables, as Mikro ships them.
    void dropKeyColumns(const QStringList& tables);
    void dropUnitView();

private:
    void createTables();
    void createDocumentTables();
    void createStandIns();
    void addSchemaRules();
    void addDownloadRules();
    void addImportRules();
    void addImportTriggers();

    ErpTestServer& m_server;
    QTemporaryDir m_dir;
    QString m_database;
};

// Text columns of a download record read back as QString (for comparisons).
QString text(const char16_t* units, int capacity);
template <class Array>
QString text(const Array& a)
{
    return text(a.u, static_cast<int>(sizeof(a.u) / sizeof(a.u[0])));
}

} // namespace vl::test
