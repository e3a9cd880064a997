// The LOGO back office: settings, the firm and period numbers, the download
// filters and the look-up of a document in LOGO's own tables.

#include "logo/TvlLOGODataMod.h"

#include "logo/LogoBelgeLookup.h"
#include "logo/LogoConnectBatch.h"

#include "settings/IniFile.h"

#include <QThread>

#include <utility>

namespace vl::server {

TvlLOGODataMod::TvlLOGODataMod(const QString& exeDir, ErpConnectionFactory connections, Sleeper sleeper)
    : TvlUniversalDataMod(exeDir)
    , m_connections(std::move(connections))
    , m_sleep(std::move(sleeper))
{
    // Calling an empty std::function throws, so a missing sleeper becomes a real sleep of the
    // current thread.
    if (!m_sleep)
        m_sleep = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
}

void TvlLOGODataMod::readExtraOptions(const vl::IniFile&)
{
}

// The settings come first because FLogoGO2 is part of what tables() hands out. Only then is an old
// connection closed and a new one opened.
void TvlLOGODataMod::ConnectToDB()
{
    FSatisModulID = 2;
    FTahsilatModulID = 9;
    withSettingsFile("read", [this](vl::IniFile& ini) {
        const QString database = QStringLiteral("DATABASE");
        FLogoGO2 = ini.intValue(database, QStringLiteral("LOGOGO2"), 0) == 1;
        FAutoBelgeNo = ini.intValue(database, QStringLiteral("BELGENO"), 0) == 1;
        if (!FDatabaseName.isEmpty())
            m_filters = LogoFilters::fromSettings(ini, FReadCariField, FReadStokField, FReadBankaField);
    });
    if (isConnected())
        conn().close();
    // Without a database name the adapter stays disconnected, and the filters keep what they held
    // before.
    if (FDatabaseName.isEmpty())
        return;
    connectWith(m_connections(dialect(), ErpLogin{FServer, FDatabaseName, FUser, FPassword}));
    // A connection whose firm and period could not be resolved must not stay open, since table
    // names could not be formed for it.
    try {
        resolveFirmaDonem();
        openQ(QStringLiteral("SET ARITHABORT ON"));
    } catch (...) {
        conn().close();
        throw;
    }
}

void TvlLOGODataMod::resolveFirmaDonem()
{
    const QueryRows rows = openQ(LogoConnectBatch::build(FFirmaAdi, FDonemAdi));
    // An unknown firm or period may give no row. The empty record then yields invalid values,
    // which go through the same conversion as real ones.
    const QSqlRecord row = rows.empty() ? QSqlRecord() : rows.front();
    FFirma = LogoTables::firmaText(row.value(QStringLiteral("FIRMAID")), QStringLiteral("[DATABASE] FIRMAADI"));
    FDonem = LogoTables::donemText(row.value(QStringLiteral("DONEMID")), QStringLiteral("[DATABASE] DONEMADI"));
}

LogoTables TvlLOGODataMod::tables() const
{
    return LogoTables(FFirma, FDonem, FLogoGO2);
}

QString TvlLOGODataMod::GetTablePrefix(bool addDonem, bool addFirmaPrefix)
{
    return tables().prefix(addDonem, addFirmaPrefix);
}

void TvlLOGODataMod::setFirmaDonem(const QVariant& firma, const QVariant& donem)
{
    // Both numbers are converted before either is stored, so a bad period cannot leave a new firm
    // paired with the old period.
    const QString f = LogoTables::firmaText(firma, QStringLiteral("the caller"));
    const QString d = LogoTables::donemText(donem, QStringLiteral("the caller"));
    FFirma = f;
    FDonem = d;
}

// Maps a day-end index to the module number used in the log: 1 gives 2 (sales) and 9 gives 9
// (collections), as set in ConnectToDB. An index outside 1 to 10 gives -1.
qint32 TvlLOGODataMod::GunSOnuToModul(qint32 G)
{
    switch (G) {
    case 1: return 2;
    case 2: return 4;
    case 3: return 157;
    case 4: return 3;
    case 5: return 5;
    case 6: return 158;
    case 7: return 6;
    case 8: return 7;
    case 9: return 9;
    case 10: return 9996;
    default: return -1;
    }
}

bool TvlLOGODataMod::checkVLBelgeExist(qint32 modul, qint32 personel, qint32 Cari, const QDateTime& Tarih, double)
{
    const QString sql = LogoBelgeLookup::build(tables(), modul, personel, Cari, Tarih);
    if (sql.isEmpty())
        return true;
    // The default 0 makes a look-up without a result count as not found. The amount takes no part
    // in the comparison.
    return GetDBValue(sql, 0).toInt() > 0;
}

QString TvlLOGODataMod::gpsDataTable()
{
    return extraTable(QStringLiteral("TBLGPSDATA"), true, true);
}

} // namespace vl::server
