#pragma once

// A VEGA back office for the adapter's tests, on the double or on a live SQL
// Server (ErpTestServer): one database VEGA whose TBLFIRMA and TBLDONEM name
// firm "01" with key 12 and its period 2021 with key 3 (beside another firm
// and another period of firm 12), the firm tables F0012... and the period
// tables F0012D0003... the adapter reads and writes (empty), the extra
// tables it needs at both levels; a program folder with VELMORA.DAT pointing
// at firm 01, period 2021; the clock at Saturday 2 March 2024 14:05:09. On
// the double, rules answer each of the adapter's statements the way the
// T-SQL does; on a live server stand-ins take the place of VEGA's own
// functions and views.

#include "ErpTestServer.h"

#include "vega/TvlVEGADataMod.h"

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace vl::test {

// The adapter with its protected parts in reach of the tests.
class TestVega : public vl::server::TvlVEGADataMod {
public:
    using TvlVEGADataMod::isConnected;
    using TvlVEGADataMod::TvlVEGADataMod;
    const QString& firma() const { return FFirma; }
    const QString& donem() const { return FDonem; }
    const QString& belgeBaslik() const { return FBelgeBaslik; }
    bool autoBelgeNo() const { return FAutoBelgeNo; }
    const QString& fiyatAdi() const { return FFiyatAdi; }
    bool arctos() const { return FArctos; }
};

class VegaWorld {
public:
    static const QDateTime kNow;

    explicit VegaWorld(ErpTestServer& server);
    ~VegaWorld();
    VegaWorld(const VegaWorld&) = delete;
    VegaWorld& operator=(const VegaWorld&) = delete;

    ErpTestServer& server() { return m_server; }
    const QString& database() const { return m_database; }
    QString programDir() const { return m_dir.path(); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    // Changes VELMORA.DAT: "SECTION/KEY" -> value; an empty value removes the
    // key, vl::test::kEmptySetting keeps it with an empty value.
    void setSettings(const QMap<QString, QString>& settings);
    QString setting(const QString& sectionKey) const;
    // A new adapter on the current VELMORA.DAT; connected unless told not to.
    std::unique_ptr<TestVega> adapter(bool connect = true);

    // A row of a table: firm tables as "F:TBLCARI", period tables as
    // "P:TBLSATFATBASLIK", others by their own name.
    void insert(const QString& table, const QVariantMap& row);
    void exec(const QString& sql) { m_server.exec(m_database, sql); }
    // The full name of "F:..." / "P:..." names.
    static QString table(const QString& name);

    // The firm's card agreement tables, which not every VEGA database has.
    void createCardAgreements();

    // Inserts into the table (its full name) fail in the database from now
    // on, as for a column nothing fills; allowInserts ends that.
    void refuseInserts(const QString& table);
    void allowInserts(const QString& table);
    // The duplicate log cannot be read or written.
    void breakDuplicateLog();
    // The duplicate log's rows in the order they came (MODUL, CARIID, BELGENO).
    static QString logRowsQuery();

    // SELECT COUNT(*) FROM `from` (a table and its condition) through the adapter.
    static int count(vl::server::TvlUniversalDataMod& adapter, const QString& from);

private:
    // A table of the world (its full name) with VEGA's identity key IND.
    void createTable(const QString& table, const QString& columns);
    void createTables();
    // The columns the import batches write, added where a table lacks them.
    void addImportColumns();
    void addImportRules();
    void createLiveStandIns();
    void addDoubleRules();
    void addDownloadRules();
    void addAccountRules();

    ErpTestServer& m_server;
    QTemporaryDir m_dir;
    QString m_database;
    // The columns of each table the world made.
    std::map<QString, QSet<QString>> m_columns;
};

// Text columns of a download record read back as QString (for comparisons).
QString text(const char16_t* units, int capacity);
template <class Array>
QString text(const Array& a)
{
    return text(a.u, static_cast<int>(sizeof(a.u) / sizeof(a.u[0])));
}

// A date-time of the record fields (days since 1899-12-30) as a QDateTime.
QDateTime moment(double dayNumber);

} // namespace vl::test
