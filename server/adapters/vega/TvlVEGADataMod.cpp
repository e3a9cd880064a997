// The VEGA back office: settings, the connection, the firm and period keys
// that prefix every table name, and the download filters.

#include "vega/TvlVEGADataMod.h"

#include "vega/VegaModules.h"
#include "vega/VegaSql.h"

#include "adapters/base/DownloadFilter.h"
#include "adapters/base/SqlText.h"
#include "settings/IniFile.h"

#include <array>
#include <utility>

namespace vl::server {

namespace {

// The VEGA columns a filter's FIELD selects.
constexpr std::array kCariFilterColumns{"FIRMAKODU", "FIRMAADI", "FIRMAUNVANI", "GRUPADI", "KOD1", "KOD2",  "KOD3",
                                        "KOD4",      "KOD5",     "EMAIL",       "URL",     "ILCE", "SEHIR", "ULKE"};
constexpr std::array kStokFilterColumns{"STOKKODU", "MALINCINSI", "ETKENMADDE", "GRUPADI", "KOD1",
                                        "KOD2",     "KOD3",       "KOD4",       "KOD5"};
constexpr std::array kBankaFilterColumns{"KOD", "ADI", "KOD1", "KOD2", "KOD3", "KOD4", "KOD5"};

// A key VEGA gave as its decimal text; empty for none.
QString keyText(const QVariant& value)
{
    // A null key stays an empty text, the same value readFirmaDonem leaves when it finds no row.
    if (value.isNull())
        return {};
    // The number is parsed and printed again, so a text such as "007" comes out as "7" and nothing
    // but digits and a sign can reach the table names built from it.
    bool ok = false;
    const qint64 key = value.toLongLong(&ok);
    if (!ok)
        throw AdapterError(
            QStringLiteral("VEGA gave the key '%1', which is not a number").arg(value.toString().left(32)));
    return QString::number(key);
}

} // namespace

TvlVEGADataMod::TvlVEGADataMod(const QString& exeDir, ErpConnectionFactory connections)
    : TvlUniversalDataMod(exeDir)
    , m_connections(std::move(connections))
{
}

void TvlVEGADataMod::readExtraOptions(const vl::IniFile& I)
{
    FArctos = I.intValue(QStringLiteral("VEGA"), QStringLiteral("ARCTOS"), 0) == 1;
    // Only the conditions are prepared here. completeFilters later joins each to its column and
    // table, at every ConnectToDB.
    m_cariCondition = filterCondition(I, QStringLiteral("CARIFILTRE"), dialect());
    m_stokCondition = filterCondition(I, QStringLiteral("STOKFILTRE"), dialect());
    m_bankaCondition = filterCondition(I, QStringLiteral("BANKAFILTRE"), dialect());
}

// The order of steps matters: the settings are checked first, then the connection is opened, since
// the firm and period keys are looked up through it, and only at the end do the keys become table
// name prefixes.
void TvlVEGADataMod::ConnectToDB()
{
    FSatisModulID = VegaModules::kSatisFatura;
    FTahsilatModulID = VegaModules::kTahsilat;
    withSettingsFile("read", [this](vl::IniFile& ini) {
        const QString database = QStringLiteral("DATABASE");
        FBelgeBaslik = ini.value(database, QStringLiteral("BELGEBASLIK"), QStringLiteral("B"));
        FAutoBelgeNo = ini.intValue(database, QStringLiteral("BELGENO"), 0) == 1;
        FFiyatAdi = ini.value(database, QStringLiteral("FIYATADI"));
    });
    // Settings that would make a statement wrong stop the start before any connection.
    completeFilters();
    // DONEMADI must be a number here, because readFirmaDonem compares it with TBLDONEM.DONEM as a
    // bare integer, without quotes.
    const qint32 donem = sqlKey(FDonemAdi, QStringLiteral("period ([DATABASE] DONEMADI)"));
    connectMSSQL();
    readFirmaDonem(donem);
    // SaveData runs while FFirma and FDonem still hold the plain keys; code placed after the next
    // two lines sees the prefixes instead.
    SaveData();
    FFirma = VegaTables::prefix(QLatin1Char('F'), FFirma);
    FDonem = VegaTables::prefix(QLatin1Char('D'), FDonem);
}

void TvlVEGADataMod::connectMSSQL()
{
    if (isConnected())
        conn().close();
    // An empty name leaves the adapter unconnected, with the earlier connection already closed.
    if (FDatabaseName.isEmpty())
        return;
    connectWith(m_connections(dialect(), ErpLogin{FServer, FDatabaseName, FUser, FPassword}));
}

void TvlVEGADataMod::readFirmaDonem(qint32 donem)
{
    // The WHERE clause repeats the join condition, so the outer join acts as an inner one: a firm
    // without the wanted period gives no row at all, not a row with a null DONEM.
    const QueryRows rows =
        openQ(QStringLiteral("SELECT TBLFIRMA.IND AS FIRMA, TBLDONEM.IND AS DONEM FROM TBLFIRMA"
                             " LEFT OUTER JOIN TBLDONEM ON TBLDONEM.FIND = TBLFIRMA.IND"
                             " WHERE TBLFIRMA.KOD = %1 AND TBLDONEM.FIND = TBLFIRMA.IND AND TBLDONEM.DONEM = %2")
                  .arg(VegaSql::text(FFirmaAdi), QString::number(donem)));
    // Both are cleared before the row check because on a reconnect they still hold the prefixes of
    // the last run, which an unknown firm or period must not inherit.
    FFirma.clear();
    FDonem.clear();
    if (rows.empty())
        return;
    FFirma = keyText(rows.front().value(QStringLiteral("FIRMA")));
    FDonem = keyText(rows.front().value(QStringLiteral("DONEM")));
}

void TvlVEGADataMod::completeFilters()
{
    // Each filter is built afresh from its stored condition, which stays unchanged, so connecting
    // again replaces the earlier result and does not add to it.
    FReadCariFilter = filterOnColumn(m_cariCondition, FReadCariField, kCariFilterColumns, QStringLiteral("CARIFILTRE"),
                                     QStringLiteral("TBLCARI"));
    FReadStokFilter = filterOnColumn(m_stokCondition, FReadStokField, kStokFilterColumns, QStringLiteral("STOKFILTRE"),
                                     QStringLiteral("TBLSTOKLAR"));
    FReadBankaFilter = filterOnColumn(m_bankaCondition, FReadBankaField, kBankaFilterColumns,
                                      QStringLiteral("BANKAFILTRE"), QStringLiteral("TBLBANKALAR"));
}

QString TvlVEGADataMod::GetTablePrefix(bool addDonem, bool)
{
    // The firm part comes first, then the period part. The result is usable as a prefix only after
    // ConnectToDB has turned the keys into prefixes; the second argument has no effect.
    return addDonem ? FFirma + FDonem : FFirma;
}

QString TvlVEGADataMod::GetTablePrefixForAracYukleme()
{
    return FFirma + FDonem;
}

VegaDownloadSettings TvlVEGADataMod::downloadSettings() const
{
    // The settings are copied into a value of their own, so a caller has to fetch them again after
    // a reconnect to see new prefixes or filters.
    VegaDownloadSettings s;
    s.tables = tables();
    s.pageSize = MAXSENDRECCOUNT;
    s.cariFilter = FReadCariFilter;
    s.stokFilter = FReadStokFilter;
    s.bankaFilter = FReadBankaFilter;
    s.fiyatAdi = FFiyatAdi;
    s.arctos = FArctos;
    const qint32 depo = sqlKey(FDepoID, QStringLiteral("warehouse ([GENEL] DEPOID)"));
    // A DEPOID of -1 means no particular warehouse: depoId then keeps its initial state. KASAID
    // has no such case and is passed on as it is, -1 included.
    if (depo != -1)
        s.depoId = depo;
    s.kasaId = sqlKey(FKasaID, QStringLiteral("cash box ([GENEL] KASAID)"));
    return s;
}

} // namespace vl::server
