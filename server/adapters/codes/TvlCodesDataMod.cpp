// The Codes back office: settings, the connection and the company and
// period of the master database.

#include "codes/TvlCodesDataMod.h"

#include "codes/CodesDownloadSql.h"

#include "adapters/base/SqlText.h"
#include "settings/IniFile.h"

#include <utility>

namespace vl::server {

// The master database name is later joined into table names without quoting, so it is checked once
// here, before a query can use it.
TvlCodesDataMod::TvlCodesDataMod(const QString& exeDir, ErpConnectionFactory connections, const QString& masterDatabase)
    : TvlUniversalDataMod(exeDir)
    , m_connections(std::move(connections))
    , m_master(sqlIdentifier(masterDatabase))
{
}

CodesTarget TvlCodesDataMod::target() const
{
    return {FMarket ? CodesEdition::Market : CodesEdition::Standard, m_master};
}

void TvlCodesDataMod::readExtraOptions(const vl::IniFile& I)
{
    const QString codes = QStringLiteral("CODES");
    // Only the value 1 selects the market edition; a 2, for example, selects the standard one.
    FMarket = I.intValue(codes, QStringLiteral("MARKET"), 1) == 1;
    // Kept as text so that a bad user is reported on connecting, not while the settings are read.
    m_user = I.value(codes, QStringLiteral("USER"), QStringLiteral("1"));
}

void TvlCodesDataMod::ConnectToDB()
{
    // The user goes into every movement's script: a number or nothing.
    try {
        // Checked before the old connection is closed, so a bad setting throws and leaves that
        // connection open.
        FCodesUser = sqlKey(m_user, QStringLiteral("Codes user"));
    } catch (const AdapterError&) {
        throw AdapterError(
            QStringLiteral("[CODES] USER '%1' is not a Codes user id (a whole number)").arg(m_user.left(32)));
    }

    if (isConnected())
        conn().close();
    // Cleared first, so a look-up that fails or finds no row cannot leave the company and period
    // of an earlier connection.
    FFirma.clear();
    FDonem.clear();
    if (FDatabaseName.isEmpty())
        return;
    connectWith(m_connections(dialect(), ErpLogin{FServer, FDatabaseName, FUser, FPassword}));
    const QueryRows rows = openQ(CodesDownloadSql::donem(target(), FFirmaAdi, FDonemAdi));
    if (!rows.empty()) {
        FFirma = rows.front().value(QStringLiteral("FirmaId")).toString();
        FDonem = rows.front().value(QStringLiteral("Id")).toString();
    }
}

} // namespace vl::server
