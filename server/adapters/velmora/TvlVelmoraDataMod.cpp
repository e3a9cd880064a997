// The Velmora back office: settings, the way to the period database through
// the catalogue, the download filters and the reservation of document keys.

#include "velmora/TvlVelmoraDataMod.h"

#include "adapters/base/DownloadFilter.h"
#include "adapters/base/SqlText.h"
#include "settings/IniFile.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace vl::server {

namespace {

// The columns a filter's FIELD selects.
constexpr std::array kCariFilterColumns{"FIRMAKODU", "FIRMAADI", "FIRMAUNVANI", "GRUPADI", "KOD1", "KOD2",  "KOD3",
                                        "KOD4",      "KOD5",     "EMAIL",       "URL",     "ILCE", "SEHIR", "ULKE"};
constexpr std::array kStokFilterColumns{"STOKKODU", "CINSI", "ETKENMADDE", "GRUPADI", "KOD1",
                                        "KOD2",     "KOD3",  "KOD4",       "KOD5"};
// The bank's code, its name and its special codes, in the order the other
// adapters give these meanings to FIELD.
constexpr std::array kBankaFilterColumns{"BANKAKODU", "BANKAADI", "KOD1", "KOD2", "KOD3", "KOD4", "KOD5"};

} // namespace

TvlVelmoraDataMod::TvlVelmoraDataMod(const QString& exeDir, ErpConnectionFactory connections)
    : TvlUniversalDataMod(exeDir)
    , m_connections(std::move(connections))
{
    // Stock-count files of this back office always separate with ';',
    // whatever [SAYIM] SEPERATOR says.
    FBarkodSeperatorForSayim = QStringLiteral(";");
}

// Has to run before ConnectToDB, which reads the direct mode and the three conditions stored here.
void TvlVelmoraDataMod::readExtraOptions(const vl::IniFile& I)
{
    const QString genel = QStringLiteral("GENEL");
    FConnectDirect = I.intValue(genel, QStringLiteral("CONNECTDIRECT"), 0) == 1;
    // Cleared first, so a second read with CONNECTDIRECT off keeps no earlier name.
    FDirectDBName.clear();
    if (FConnectDirect)
        FDirectDBName = I.value(genel, QStringLiteral("DIRECTCONNECTDATABASE"));
    m_cariCondition = filterCondition(I, QStringLiteral("CARIFILTRE"), dialect());
    m_stokCondition = filterCondition(I, QStringLiteral("STOKFILTRE"), dialect());
    m_bankaCondition = filterCondition(I, QStringLiteral("BANKAFILTRE"), dialect());
}

// Returns without a connection when there is no catalogue name or no period database; a failure is
// thrown instead.
void TvlVelmoraDataMod::ConnectToDB()
{
    // The old connection is closed before the early returns, so none of them can leave the
    // previous firm's database in use.
    if (isConnected())
        conn().close();
    // Firm and period are chosen by name here; the keys the base read are not used.
    FFirma.clear();
    FDonem.clear();
    if (FDatabaseName.isEmpty())
        return;
    // Comes before any connection is made, so a filter that names no column throws without the
    // server being contacted.
    completeFilters();
    // In direct mode the catalogue is not queried, yet its name must still be set to get past the
    // check above.
    const QString period = FConnectDirect ? FDirectDBName : periodDatabase();
    if (period.isEmpty())
        return;
    connectWith(m_connections(dialect(), ErpLogin{FServer, period, FUser, FPassword}));
}

// FFirmaAdi is compared with FIRMAKODU, so it must hold the firm's code. If several periods match,
// the one with the lowest ID wins.
QString TvlVelmoraDataMod::periodDatabase()
{
    // Both texts go in through one arg call, so a %2 inside the firm's code is not taken for a
    // placeholder.
    const QString sql = QStringLiteral("SELECT TOP 1 D.DATABASEADI FROM TBLDONEMLER D"
                                       " INNER JOIN TBLFIRMALAR F ON F.ID = D.FIRMAID"
                                       " WHERE F.FIRMAKODU = %1 AND D.DONEMADI = %2 ORDER BY D.ID")
                            .arg(tsqlText(FFirmaAdi), tsqlText(FDonemAdi));
    // A connection of its own, apart from the adapter's; the unique_ptr frees it even when open or
    // query throws.
    std::unique_ptr<ErpConnection> catalogue =
        m_connections(dialect(), ErpLogin{FServer, FDatabaseName, FUser, FPassword});
    catalogue->open();
    const QueryRows rows = catalogue->query(sql);
    catalogue->close();
    // The empty result makes ConnectToDB stop unconnected; a NULL name ends up empty too.
    if (rows.empty() || rows.front().count() == 0)
        return {};
    return rows.front().value(0).toString().trimmed();
}

// Joins each stored condition to the column its FIELD selects and leaves the result in the
// FRead...Filter members that the three functions below read.
void TvlVelmoraDataMod::completeFilters()
{
    FReadCariFilter = filterOnColumn(m_cariCondition, FReadCariField, kCariFilterColumns, QStringLiteral("CARIFILTRE"),
                                     QStringLiteral("TBLCARI"));
    FReadStokFilter = filterOnColumn(m_stokCondition, FReadStokField, kStokFilterColumns, QStringLiteral("STOKFILTRE"),
                                     QStringLiteral("TBLSTOKLAR"));
    FReadBankaFilter = filterOnColumn(m_bankaCondition, FReadBankaField, kBankaFilterColumns,
                                      QStringLiteral("BANKAFILTRE"), QStringLiteral("TBLBANKALAR"));
}

// The leading AND means the text can only follow an existing WHERE condition.
QString TvlVelmoraDataMod::cariFilter() const
{
    return FReadCariFilter.isEmpty() ? QString() : QStringLiteral(" AND ") + FReadCariFilter;
}

QString TvlVelmoraDataMod::stokFilter() const
{
    return FReadStokFilter.isEmpty() ? QString() : QStringLiteral(" AND ") + FReadStokFilter;
}

QString TvlVelmoraDataMod::bankaFilter() const
{
    return FReadBankaFilter.isEmpty() ? QString() : QStringLiteral(" AND ") + FReadBankaFilter;
}

QString TvlVelmoraDataMod::moduleHeaderTable(qint32 modul)
{
    static const std::array<std::pair<qint32, const char*>, 12> kTables{{
        {9, "TBLCARIGIRIS"},
        {12, "TBLSATFATBASLIK"},
        {13, "TBLALFATBASLIK"},
        {14, "TBLSATFATIADEBASLIK"},
        {15, "TBLALFATIADEBASLIK"},
        {18, "TBLDEPOHAREKETBASLIK"},
        {43, "TBLALSIPBASLIK"},
        {44, "TBLVERSIPBASLIK"},
        {70, "TBLDEPOKABULBASLIK"},
        {72, "TBLSATIRSBASLIK"},
        {73, "TBLALIRSBASLIK"},
        {110, "TBLSTOKHAREKETBASLIK"},
    }};
    for (const auto& [m, table] : kTables)
        if (m == modul)
            return QLatin1String(table);
    // A number not in the table, such as 11, gives an empty name.
    return {};
}

// ---- document keys ----

qint32 TvlVelmoraDataMod::nextKartNo(qint32 modul, const QString& headerTable)
{
    // ISNULL turns the MAX of an empty table into 0, so the first key is 1. With 120 reserved and
    // 118 in the header table the result is 121; without the reserved keys it would be 119, below
    // a key already handed out.
    const QString sql = QStringLiteral("SELECT ISNULL((SELECT MAX(KARTNO) FROM IDRESERV WHERE MODULID = %1), 0) AS K1,"
                                       " ISNULL((SELECT MAX(KARTNO) FROM %2), 0) AS K2")
                            .arg(modul)
                            .arg(sqlIdentifier(headerTable));
    const QueryRows rows = openQ(sql);
    // Held in 64 bits so that a key at the 32-bit limit can be compared without overflowing.
    qint64 largest = 0;
    if (!rows.empty())
        largest = std::max(rows.front().value(0).toLongLong(), rows.front().value(1).toLongLong());
    // A largest key of 2147483646 still yields 2147483647; at 2147483647 there is no next one and
    // it throws.
    if (largest >= std::numeric_limits<qint32>::max())
        throw AdapterError(QStringLiteral("%1 has no document key left above %2").arg(headerTable).arg(largest));
    return static_cast<qint32>(largest + 1);
}

void TvlVelmoraDataMod::reserveKartNo(qint32 modul, qint32 kartNo) noexcept
{
    try {
        // This row is what nextKartNo counts as K1 until releaseKartNo deletes it.
        openQ(QStringLiteral("INSERT INTO IDRESERV (KARTNO, MODULID) VALUES (%1, %2)").arg(kartNo).arg(modul));
    } catch (...) {
        // Without the row the key is still used; only its protection is lost.
    }
}

void TvlVelmoraDataMod::releaseKartNo(qint32 modul, qint32 kartNo) noexcept
{
    try {
        // Both columns are matched because different modules can hold the same number at once.
        // After a successful import the header table's own MAX covers the key, so the row is no
        // longer needed.
        openQ(QStringLiteral("DELETE FROM IDRESERV WHERE KARTNO = %1 AND MODULID = %2").arg(kartNo).arg(modul));
    } catch (...) {
        // A row left behind only makes later keys of the module larger.
    }
}

} // namespace vl::server
