// The lists of the administration windows and the further look-ups and SQL
// texts of the LOGO back office, most of which no code of the server calls.

#include "logo/TvlLOGODataMod.h"

#include "logo/LogoListSql.h"
#include "logo/LogoLookupSql.h"

#include "adapters/base/SqlText.h"
#include "core/Clock.h"

namespace vl::server {

namespace {

// Names the kind of key for sqlKeyList and sqlKey, so the customer statements below all pass the
// same word.
const QString kCustomer = QStringLiteral("customer");

} // namespace

// ---- lists of the administration windows ----

QString TvlLOGODataMod::SelectCariSQL(const QString& EID, bool)
{
    // EID may list several customer keys, which go through sqlKeyList before they reach the text.
    // The unnamed bool has no effect: both values give the same statement.
    return LogoListSql(tables()).selectCari(sqlKeyList(EID, kCustomer));
}

QString TvlLOGODataMod::ReadCariSQL(const QString& EID)
{
    return LogoListSql(tables()).readCari(sqlKeyList(EID, kCustomer));
}

QString TvlLOGODataMod::SelectPersonelSQL()
{
    return LogoListSql(tables()).selectPersonel();
}

QString TvlLOGODataMod::SelectStokSQL(qint32)
{
    return LogoListSql(tables()).selectStok();
}

// ---- texts ----

QString TvlLOGODataMod::UserNamesSQL()
{
    return LogoListSql::userNames();
}

// The argument is ignored, so the text equals that of UserNamesSQL for every value.
QString TvlLOGODataMod::SubeUserNamesSQL(const QString&)
{
    return LogoListSql::userNames();
}

QString TvlLOGODataMod::SelectBankaSQL()
{
    return LogoListSql(tables()).selectBanka();
}

QString TvlLOGODataMod::SelectDepoSQL()
{
    return LogoListSql(tables()).selectDepo();
}

QString TvlLOGODataMod::SelectKasaSQL()
{
    return LogoListSql(tables()).selectKasa();
}

QString TvlLOGODataMod::selectBirimSQL()
{
    return LogoListSql(tables()).selectBirim();
}

// The grouping field and the filter come from members read at the moment of the call. Changing
// FGrupFld, FFilterFld or FFilterFldValue between this call and the next two builders gives lists
// that no longer belong together.
QString TvlLOGODataMod::CreateStokListSQL()
{
    return LogoListSql(tables()).stokList(FGrupFld, FFilterFld, FFilterFldValue);
}

QString TvlLOGODataMod::CreateStokAltGrupSQL(const QString& G)
{
    return LogoListSql(tables()).stokAltGrup(FAltGrupFld, FGrupFld, FFilterFld, FFilterFldValue, G);
}

// Unlike CreateStokAltGrupSQL it does not pass FGrupFld: G goes with FAltGrupFld here, and
// FFiyatGrubu is added as the price group.
QString TvlLOGODataMod::CreateStoklarSQL(const QString& G)
{
    return LogoListSql(tables()).stoklar(FAltGrupFld, FFilterFld, FFilterFldValue, G, FFiyatGrubu);
}

// The third argument is ignored; the price group is taken from FFiyatGrubu, as in
// CreateStoklarSQL.
QString TvlLOGODataMod::FindPCPOSStokSQL(qint32 BirimKNo, qint32 StokId, qint32)
{
    return LogoListSql(tables()).pcposStok(BirimKNo, StokId, FFiyatGrubu);
}

QString TvlLOGODataMod::FindCariSQL(const QVariant& K)
{
    // A null variant turns into an empty string here, so sqlKey is what decides about a missing
    // key.
    return LogoListSql(tables()).findCari(sqlKey(K.toString(), kCustomer));
}

QString TvlLOGODataMod::stokDataSQL(qint32 stokID)
{
    return LogoListSql(tables()).stokData(stokID);
}

QString TvlLOGODataMod::FiyatGorSQL(qint32 BirimID, qint32 StokID, qint32 DepoID)
{
    return LogoListSql(tables()).fiyatGor(BirimID, StokID, DepoID);
}

QString TvlLOGODataMod::hizliMenuSQL()
{
    return {};
}

QString TvlLOGODataMod::YeniSatisBelgeNo()
{
    return {};
}

QString TvlLOGODataMod::YeniAlisBelgeNo()
{
    return {};
}

QString TvlLOGODataMod::YeniSatisIadeBelgeNo()
{
    return {};
}

QString TvlLOGODataMod::YeniCariGirisBelgeNo()
{
    return {};
}

QString TvlLOGODataMod::talepBaslikSQL()
{
    return LogoListSql::talepBaslik(extraTable(QStringLiteral("TBLTALEPBASLIK"), true, true));
}

QString TvlLOGODataMod::talepDetaySQL()
{
    return LogoListSql(tables()).talepDetay(extraTable(QStringLiteral("TBLTALEPDETAY"), true, true));
}

QString TvlLOGODataMod::ziyaretSQL()
{
    return LogoListSql(tables()).ziyaret(extraTable(QStringLiteral("TBLVLZIYARET"), true, true));
}

QString TvlLOGODataMod::GPSDataSQL()
{
    return LogoListSql(tables()).gpsData(gpsDataTable());
}

QString TvlLOGODataMod::LOGDataSQL()
{
    return LogoListSql(tables()).logData(extraTable(QStringLiteral("TBLLOG"), true, true));
}

QString TvlLOGODataMod::firmaNamesSQL()
{
    return LogoListSql::firmaNames();
}

QString TvlLOGODataMod::donemNamesSQL()
{
    return LogoListSql::donemNames();
}

QString TvlLOGODataMod::faturaBaslikSQL(TFaturaTip tip, const QVariant& firma, const QVariant& donem)
{
    // The tables are built from the caller's firm and period instead of tables(), so invoices of
    // another period can be read without changing the adapter's own state. Only FLogoGO2 still
    // comes from the adapter.
    const LogoTables period(LogoTables::firmaText(firma, QStringLiteral("the caller")),
                            LogoTables::donemText(donem, QStringLiteral("the caller")), FLogoGO2);
    // The enum enters the statement builder as its number, so renumbering TFaturaTip changes which
    // invoices are selected.
    return LogoListSql(period).faturaBaslik(static_cast<int>(tip));
}

QString TvlLOGODataMod::faturaDetaySQL(TFaturaTip tip, const QVariant& firma, const QVariant& donem)
{
    // Must resolve firm and period in the same way as faturaBaslikSQL, or headers and details
    // would come from different tables.
    const LogoTables period(LogoTables::firmaText(firma, QStringLiteral("the caller")),
                            LogoTables::donemText(donem, QStringLiteral("the caller")), FLogoGO2);
    return LogoListSql(period).faturaDetay(static_cast<int>(tip));
}

// ---- look-ups ----

QString TvlLOGODataMod::BankaKodu(qint32 ID)
{
    return GetDBValue(LogoLookupSql(tables()).bankaKodu(ID), QString()).toString();
}

// The result is an int inside the variant, with -1 as the default handed to GetDBValue. The ID
// look-ups that follow keep the same convention, so callers should test for -1 and not for a null
// variant.
QVariant TvlLOGODataMod::FindPersonelID(const QString& PK)
{
    return GetDBValue(LogoLookupSql(tables()).personelId(PK), -1).toInt();
}

QVariant TvlLOGODataMod::FindDepoID(const QString& PK)
{
    return GetDBValue(LogoLookupSql(tables()).depoId(PK), -1).toInt();
}

QVariant TvlLOGODataMod::FindStokID(const QString& PK)
{
    return GetDBValue(LogoLookupSql(tables()).stokId(PK), -1).toInt();
}

QVariant TvlLOGODataMod::FindBirimID(const QString& SID, const QString& PK)
{
    // Only the stock card's key passes through sqlKey; PK is handed to the look-up as received.
    return GetDBValue(LogoLookupSql(tables()).birimId(sqlKey(SID, QStringLiteral("stock card")), PK), -1).toInt();
}

qint32 TvlLOGODataMod::findCariID(const QString& FK)
{
    return GetDBValue(LogoLookupSql(tables()).cariId(FK), -1).toInt();
}

qint32 TvlLOGODataMod::FindBirimKartNo(const QString& Barkod, qint32& stokID, double& Miktar)
{
    // A barcode of one character, such as "7", or an empty one gives -1 without a query, and both
    // output parameters keep the caller's values.
    if (Barkod.size() < 2)
        return -1;
    const LogoLookupSql::ScaleBarcode scale = LogoLookupSql::scaleBarcode(Barkod);
    // The quantity is written only when the barcode carries one, so the caller must set a starting
    // value. It is written before the query, hence Miktar may have changed even when the result is
    // -1, while stokID changes only on a hit.
    if (scale.miktar)
        Miktar = *scale.miktar;
    // Searches with the code taken out of the barcode, not with the full text, since a quantity
    // inside it would differ from one label to the next.
    const QueryRows rows = openQ(LogoLookupSql(tables()).birimOfBarkod(scale.code));
    if (rows.empty())
        return -1;
    stokID = rows.front().value(QStringLiteral("STOKID")).toInt();
    return rows.front().value(QStringLiteral("BIRIMID")).toInt();
}

void TvlLOGODataMod::findStokBirimID(const QString& F, const QString& OB, qint32& S, qint32& B)
{
    // Both outputs are reset first, so each early return below leaves -1 in them.
    S = -1;
    B = -1;
    // Splitting an empty string would give a list with one empty barcode, so blank input becomes
    // an empty list instead. "111,222" gives two entries; spaces around a comma stay in them.
    const QStringList barkodlar = F.trimmed().isEmpty() ? QStringList() : F.split(QLatin1Char(','));
    const LogoLookupSql lookup(tables());
    const QString sql = lookup.firstOfBarkodlar(barkodlar);
    if (sql.isEmpty())
        return;
    const QueryRows rows = openQ(sql);
    if (rows.empty())
        return;
    S = rows.front().value(QStringLiteral("ITEMREF")).toInt();
    // The unit named by OB wins; if it is not found, the unit of the matched barcode row
    // (UNITLINEREF) serves as the default.
    B = GetDBValue(lookup.birimOfCode(OB), rows.front().value(QStringLiteral("UNITLINEREF"))).toInt();
}

qint32 TvlLOGODataMod::SonBelgeKartNo(qint32 modNo, double)
{
    const QString sql = LogoLookupSql(tables()).sonBelge(modNo);
    // An empty text means the look-up has no statement for this module; the answer is then -1
    // without touching the database.
    return sql.isEmpty() ? -1 : GetDBValue(sql, -1).toInt();
}

QString TvlLOGODataMod::getFirmaName(const QVariant& ID)
{
    // An unknown firm gives this fixed text and not an empty string, so callers cannot detect it
    // by testing for empty.
    return GetDBValue(LogoLookupSql::firmaName(sqlKey(ID.toString(), QStringLiteral("firm"))),
                      QStringLiteral("BİLİNMİUOR"))
        .toString();
}

void TvlLOGODataMod::checkBarkod(const QString& Barkod, const QString& BirimAdi, const QString&, const QString&, double,
                                 bool AnaBirim)
{
    // The time comes from the server's clock and is passed into the script. The unnamed
    // parameters, two strings and a number, do not influence it.
    ExecQuery(LogoLookupSql(tables()).barkodScript(Barkod, BirimAdi, AnaBirim, vl::Clock::now()), false);
}

QString TvlLOGODataMod::sayimCode(qint32 stokId, const QString&)
{
    return GetDBValue(LogoLookupSql(tables()).stokKodu(stokId), QString()).toString();
}

} // namespace vl::server
