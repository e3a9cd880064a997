#pragma once

// A Velmora back office for the adapter's tests, on the double or on a live
// SQL Server (ErpTestServer): a catalogue database KATALOG that names firm
// "01" with period "2024" (the period database, holding every table the
// downloads and imports read and write, empty) and firm "02" with period
// "2023" (a database without tables); a program folder with VELMORA.DAT
// pointing at firm 01, period 2024; the clock at 3 March 2024 14:05:09. On
// the double, rules answer each of the adapter's statements the way the
// T-SQL does; of an import script the double writes only the header row.

#include "ErpTestServer.h"

#include "velmora/TvlVelmoraDataMod.h"

#include <QDateTime>
#include <QMap>
#include <QTemporaryDir>

#include <memory>

namespace vl::test {

// The adapter with its protected parts in reach of the tests.
class TestVelmora : public vl::server::TvlVelmoraDataMod {
public:
    using TvlVelmoraDataMod::isConnected;
    using TvlVelmoraDataMod::nextKartNo;
    using TvlVelmoraDataMod::releaseKartNo;
    using TvlVelmoraDataMod::reserveKartNo;
    using TvlVelmoraDataMod::TvlVelmoraDataMod;
};

class VelmoraWorld {
public:
    static const QDateTime kNow;

    explicit VelmoraWorld(ErpTestServer& server);
    ~VelmoraWorld();
    VelmoraWorld(const VelmoraWorld&) = delete;
    VelmoraWorld& operator=(const VelmoraWorld&) = delete;

    ErpTestServer& server() { return m_server; }
    const QString& catalogue() const { return m_catalogue; }
    const QString& period() const { return m_period; }
    const QString& otherPeriod() const { return m_otherPeriod; }
    QString programDir() const { return m_dir.path(); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    // Changes VELMORA.DAT: "SECTION/KEY" -> value; an empty value removes the key.
    void setSettings(const QMap<QString, QString>& settings);
    // A new adapter on the current VELMORA.DAT; connected unless told not to.
    std::unique_ptr<TestVelmora> adapter(bool connect = true);

    // A row of the period database.
    void insert(const QString& table, const QVariantMap& row) { m_server.insert(m_period, table, row); }
    void exec(const QString& sql) { m_server.exec(m_period, sql); }

    // Every insert into the table fails in the database from now on (a
    // column that does not allow NULL and that no script fills).
    void refuseLines(const QString& table);
    // The duplicate log TBLVLONLINEDATA cannot be read or written.
    void breakDuplicateLog();
    // SELECT COUNT(*) FROM `from` (a table and its condition) through the adapter.
    static int count(vl::server::TvlUniversalDataMod& adapter, const QString& from);

private:
    void createCatalogue();
    void createPeriodTables();
    void addDoubleRules();
    void addImportRules();

    ErpTestServer& m_server;
    QTemporaryDir m_dir;
    QString m_catalogue;
    QString m_period;
    QString m_otherPeriod;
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
