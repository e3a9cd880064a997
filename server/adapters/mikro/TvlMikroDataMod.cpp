// The Mikro adapter: its two flags, the connection and what it adds to the
// Mikro database at every start.

#include "mikro/TvlMikroDataMod.h"

#include "mikro/MikroSchema.h"

#include "settings/IniFile.h"

#include <utility>

namespace vl::server {

TvlMikroDataMod::TvlMikroDataMod(const QString& exeDir, ErpConnectionFactory connections)
    : TvlUniversalDataMod(exeDir)
    , m_connections(std::move(connections))
{
}

void TvlMikroDataMod::readFlags()
{
    // Both flags are on only when the key holds exactly 1; a missing key falls back to 0, and so
    // does not turn the flag on.
    withSettingsFile("read", [this](vl::IniFile& ini) {
        const QString database = QStringLiteral("DATABASE");
        FMikro16 = ini.intValue(database, QStringLiteral("MIKRO16"), 0) == 1;
        FUseMikroGUID = ini.intValue(database, QStringLiteral("USEGUID"), 0) == 1;
    });
}

void TvlMikroDataMod::ConnectToDB()
{
    // The flags are read before the check for an empty database name, so they are refreshed even
    // when the adapter then stays unconnected.
    readFlags();
    if (isConnected())
        conn().close();
    // By now the earlier connection is closed, so a reconnect with the name removed from the
    // settings does not go on using the old database.
    if (FDatabaseName.isEmpty())
        return;
    connectWith(m_connections(dialect(), ErpLogin{FServer, FDatabaseName, FUser, FPassword}));
    // Mikro has neither firms nor periods.
    FFirma.clear();
    FDonem.clear();
    addKeyColumns();
    addUnitView();
}

void TvlMikroDataMod::addKeyColumns()
{
    for (const MikroSchema::KeyColumn& key : MikroSchema::keyColumns()) {
        // Each probe answers in one row with TABLO and VLID. A probe without rows becomes an empty
        // record, whose missing values read as 0, so it counts as a missing table.
        const QueryRows rows = openQ(MikroSchema::keyColumnProbe(key));
        const QSqlRecord row = rows.empty() ? QSqlRecord() : rows.front();
        if (row.value(QStringLiteral("TABLO")).toInt() < 1)
            throw AdapterError(
                QStringLiteral("the Mikro database %1 has no table %2").arg(FDatabaseName, QLatin1String(key.table)));
        // The column is added only when the probe counts none, which lets this run again at every
        // connection.
        if (row.value(QStringLiteral("VLID")).toInt() < 1)
            conn().query(MikroSchema::addKeyColumn(key));
    }
}

void TvlMikroDataMod::addUnitView()
{
    if (GetDBValue(MikroSchema::viewProbe(), 0).toInt() < 1)
        conn().query(MikroSchema::createView());
}

} // namespace vl::server
