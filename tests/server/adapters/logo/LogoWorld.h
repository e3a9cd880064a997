#pragma once

// A LOGO back office for the adapter's tests, on the double or on a live
// SQL Server (ErpTestServer): one database LOGO with the firm list
// (L_CAPIFIRM: 1 MERKEZ, 2 O'NEIL, 1234 BUYUK), the periods (firm 1: NR 1
// from 2024, NR 3 from 2021, NR 4 from 2022; firm 2: NR 5 from 2024), and
// every table of firm 001 and period 01 that the adapter reads, empty; a
// program folder with VELMORA.DAT naming MERKEZ and 2024; the clock at
// 3 March 2024 14:05:09 (a Sunday). The tables the imports write have every
// column the batches name, LOGICALREF numbered by the server. On the double,
// rules answer each of the adapter's statements the way the T-SQL does; of
// an import batch the double writes only the row the look-up of a resend
// and the day-end read (the stock fiche, the customer line or the order).

#include "ErpTestServer.h"

#include "logo/TvlLOGODataMod.h"

#include <QDateTime>
#include <QMap>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace vl::test {

// The adapter with its protected parts in reach of the tests.
class TestLogo : public vl::server::TvlLOGODataMod {
public:
    using TvlLOGODataMod::isConnected;
    using TvlLOGODataMod::tables;
    using TvlLOGODataMod::TvlLOGODataMod;

    // The quick-menu and price-group choices of the base, which nothing in
    // the server sets.
    void setQuickMenu(int filterFld, int grupFld, int altGrupFld, const QString& value, int fiyatGrubu)
    {
        FFilterFld = filterFld;
        FGrupFld = grupFld;
        FAltGrupFld = altGrupFld;
        FFilterFldValue = value;
        FFiyatGrubu = fiyatGrubu;
    }
};

class LogoWorld {
public:
    static const QDateTime kNow;

    explicit LogoWorld(ErpTestServer& server);
    ~LogoWorld();
    LogoWorld(const LogoWorld&) = delete;
    LogoWorld& operator=(const LogoWorld&) = delete;

    ErpTestServer& server() { return m_server; }
    const QString& database() const { return m_database; }
    QString programDir() const { return m_dir.path(); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    // Changes VELMORA.DAT: "SECTION/KEY" -> value; an empty value removes the key.
    void setSettings(const QMap<QString, QString>& settings);
    // A new adapter on the current VELMORA.DAT; connected unless told not to.
    // Its pauses are not waited but recorded in sleeps().
    std::unique_ptr<TestLogo> adapter(bool connect = true);
    std::vector<int>& sleeps() { return m_sleeps; }

    void insert(const QString& table, const QVariantMap& row) { m_server.insert(m_database, table, row); }
    // SELECT COUNT(*) FROM `from` (a table and its condition) through the adapter.
    static int count(vl::server::TvlUniversalDataMod& adapter, const QString& from);

private:
    void createTables();
    void addFirmsAndPeriods();
    void addDoubleRules();
    void addDownloadRules();
    void addLookupRules();
    void createImportTables();
    void addImportRules();

    ErpTestServer& m_server;
    QTemporaryDir m_dir;
    QString m_database;
    std::vector<int> m_sleeps;
};

// Text columns of a download record read back as QString (for comparisons).
QString text(const char16_t* units, int capacity);
template <class Array>
QString text(const Array& a)
{
    return text(a.u, static_cast<int>(sizeof(a.u) / sizeof(a.u[0])));
}

} // namespace vl::test
