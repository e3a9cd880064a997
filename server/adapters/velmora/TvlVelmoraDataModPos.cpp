// Point-of-sale and price-list operations of the Velmora back office; no
// code of the server calls them.

#include "velmora/TvlVelmoraDataMod.h"

#include "velmora/VelmoraSql.h"

#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"
#include "adapters/base/TsqlValues.h"
#include "core/Clock.h"

namespace vl::server {

// ---- point of sale and price lists ----

QString TvlVelmoraDataMod::FindPCPOSStokSQL(qint32 BirimKNo, qint32, qint32 DepoNo)
{
    // Building this query also changes the object: the corrected group is stored, and a second
    // group below 1 takes the first one's value. FiyatGorSQL, hizliMenuSQL and CreateStoklarSQL
    // read FFiyatGrubu afterwards.
    FFiyatGrubu = VelmoraSql::priceGroup(FFiyatGrubu);
    if (FFiyatGrubu2 < 1)
        FFiyatGrubu2 = FFiyatGrubu;
    // FIYATI and ANAFIYAT are the same price unless a second group was set. The second group goes
    // through priceGroup once more, since the test above looks only at its lower end.
    return QStringLiteral(
               "SELECT S.KARTNO AS STOKKARTNO, B.KARTNO AS BIRIMKARTNO, S.STOKKODU, S.CINSI, B.BIRIMADI, S.KDV,"
               " B.BARKOD, S.KDVDAHIL, S.MODELI, ROUND(B.SATISFIYATI")
        + sqlInteger(FFiyatGrubu) + QStringLiteral(", 4) AS FIYATI, ROUND(B.SATISFIYATI")
        + sqlInteger(VelmoraSql::priceGroup(FFiyatGrubu2))
        + QStringLiteral(", 4) AS ANAFIYAT, B.CARPAN, dbo.DEPOSTOKMIKTARI(S.KARTNO, ") + sqlInteger(DepoNo)
        + QStringLiteral(") AS DEPO, B.SATISINDIRIM FROM TBLBIRIMLEREX B INNER JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID"
                         " WHERE B.KARTNO = ")
        + sqlInteger(BirimKNo) + QStringLiteral(" AND ISNULL(S.DELETED, 0) = 0");
}

// BirimID picks the row, while StokID serves only the stock sum, so the two must belong to the
// same item or the row shows another item's stock. Sale and purchase price come from the same
// group.
QString TvlVelmoraDataMod::FiyatGorSQL(qint32 BirimID, qint32 StokID, qint32 DepoID)
{
    const QString group = sqlInteger(VelmoraSql::priceGroup(FFiyatGrubu));
    return QStringLiteral(
               "SELECT S.KARTNO AS STOKKARTNO, B.KARTNO AS BIRIMKARTNO, S.ETKENMADDE AS GRUPADI, S.GRUPADI AS"
               " ALTGRUP, S.STOKKODU, S.CINSI, B.BIRIMADI, B.SATISFIYATI")
        + group + QStringLiteral(" AS FIYATI, B.ALISFIYATI") + group
        + QStringLiteral(", S.KOD1, S.KOD2, S.KOD3, S.KOD4, S.KOD5, ROUND((SELECT SUM(D.DEPO) FROM DEPOSTOKDURUMU D"
                         " WHERE D.STOKID = ")
        + sqlInteger(StokID) + QStringLiteral(" AND D.DEPOID = ") + sqlInteger(DepoID)
        + QStringLiteral("), 2) AS DEPO FROM TBLBIRIMLEREX B LEFT JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID WHERE"
                         " B.KARTNO = ")
        + sqlInteger(BirimID);
}

// The condition on a column of S drops menu entries whose unit or item is missing, although both
// joins are left joins.
QString TvlVelmoraDataMod::hizliMenuSQL()
{
    return QStringLiteral("SELECT H.ID, H.BIRIMID, S.KDV, S.KDVDAHIL, S.KARTNO, S.STOKKODU, S.CINSI, B.BIRIMADI,"
                          " ROUND(B.SATISFIYATI")
        + sqlInteger(VelmoraSql::priceGroup(FFiyatGrubu))
        + QStringLiteral(", 4) AS FIYATI, S.RESIM FROM TBLPCPOSHIZLIMENU H LEFT JOIN TBLBIRIMLEREX B ON B.KARTNO ="
                         " H.BIRIMID LEFT JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID WHERE S.")
        + VelmoraSql::stockListColumn(FFilterFld) + QStringLiteral(" = ") + tsqlText(FFilterFldValue);
}

QString TvlVelmoraDataMod::selectBirimSQL()
{
    // The stock is the item's total, so it is repeated unchanged for each unit of that item.
    return QStringLiteral(
        "SELECT B.KARTNO AS BIRIMKARTNO, S.KARTNO AS STOKKARTNO, S.STOKKODU, S.CINSI, S.GIREN - S.CIKAN"
        " AS DEPO, B.BIRIMADI FROM TBLBIRIMLEREX B INNER JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID"
        " WHERE ISNULL(S.DELETED, 0) = 0");
}

// First of three steps through the stock list: this gives the groups, CreateStokAltGrupSQL the
// subgroups of a chosen group, and CreateStoklarSQL the items of a chosen subgroup. Field names
// pass through stockListColumn because they become column names; values are quoted by tsqlText.
QString TvlVelmoraDataMod::CreateStokListSQL()
{
    const QString grup = VelmoraSql::stockListColumn(FGrupFld);
    return QStringLiteral("SELECT DISTINCT ") + grup + QStringLiteral(" AS GRUPADI FROM TBLSTOKLAR WHERE ")
        + VelmoraSql::stockListColumn(FFilterFld) + QStringLiteral(" = ") + tsqlText(FFilterFldValue)
        + QStringLiteral(" ORDER BY GRUPADI");
}

QString TvlVelmoraDataMod::CreateStokAltGrupSQL(const QString& G)
{
    return QStringLiteral("SELECT DISTINCT ") + VelmoraSql::stockListColumn(FAltGrupFld)
        + QStringLiteral(" AS GRUPADI FROM TBLSTOKLAR WHERE ") + VelmoraSql::stockListColumn(FFilterFld)
        + QStringLiteral(" = ") + tsqlText(FFilterFldValue) + QStringLiteral(" AND ")
        + VelmoraSql::stockListColumn(FGrupFld) + QStringLiteral(" = ") + tsqlText(G)
        + QStringLiteral(" ORDER BY GRUPADI");
}

// G is a subgroup here, compared with FAltGrupFld, whereas CreateStokAltGrupSQL takes a group. An
// empty G lists the items of all subgroups.
QString TvlVelmoraDataMod::CreateStoklarSQL(const QString& G)
{
    const QString alt = QStringLiteral("S.") + VelmoraSql::stockListColumn(FAltGrupFld);
    // Ends in WHERE 1 = 1 so that each condition below can start with AND, whichever of them
    // apply.
    QString sql =
        QStringLiteral("SELECT S.KARTNO AS STOKKARTNO, B.KARTNO AS BIRIMKARTNO, S.CINSI, B.BIRIMADI, S.GIREN -"
                       " S.CIKAN AS DEPO, S.KDVDAHIL, S.KDV, ROUND(B.SATISFIYATI")
        + sqlInteger(VelmoraSql::priceGroup(FFiyatGrubu))
        + QStringLiteral(", 4) AS FIYATI, S.RESIM FROM TBLBIRIMLEREX B INNER JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID"
                         " WHERE 1 = 1");
    // FAllList lifts only this filter; the barcode and subgroup conditions still hold.
    if (!FAllList)
        sql += QStringLiteral(" AND S.") + VelmoraSql::stockListColumn(FFilterFld) + QStringLiteral(" = ")
            + tsqlText(FFilterFldValue);
    // Counts a NULL barcode and an empty one alike as no barcode.
    if (FBarkodsuzStok)
        sql += QStringLiteral(" AND ISNULL(B.BARKOD, N'') = N''");
    if (!G.isEmpty())
        sql += QStringLiteral(" AND ") + alt + QStringLiteral(" = ") + tsqlText(G);
    return sql + QStringLiteral(" ORDER BY ") + alt;
}

// Prices the rows of a work table again from group FG. The table name goes through workTable
// because it is put into the statements as an identifier.
void TvlVelmoraDataMod::PCPOSVISAFiyatDegistir(const QString& TName, qint32 FG)
{
    const QString w = TsqlValues::workTable(TName);
    const QString price = QStringLiteral("B.SATISFIYATI") + sqlInteger(VelmoraSql::requirePriceGroup(FG));
    // The order matters, since each statement reads what the one before it wrote, and an UPDATE
    // sees the old values of its own row. With KDV 20, a stored price of 120 including it and
    // MIKTARI 3, FIYATI becomes 100, KDVDAHILFIYATI 120, TUTARI 300, KDVDAHILTUTARI 360 and
    // KDVTUTARI 60.
    const QStringList statements{
        QStringLiteral("UPDATE W SET W.FIYATI = ROUND(CASE WHEN S.KDVDAHIL = 1 THEN ") + price
            + QStringLiteral(" / ((100.0 + W.KDV) / 100.0) ELSE ") + price + QStringLiteral(" END, 4) FROM ") + w
            + QStringLiteral(
                " W INNER JOIN TBLBIRIMLEREX B ON B.KARTNO = W.BIRIMID LEFT JOIN TBLSTOKLAR S ON S.KARTNO ="
                " B.STOKID"),
        QStringLiteral("UPDATE ") + w
            + QStringLiteral(" SET KDVDAHILFIYATI = ROUND(FIYATI * (100.0 + KDV) / 100.0, 4)"),
        QStringLiteral("UPDATE ") + w
            + QStringLiteral(" SET TUTARI = MIKTARI * FIYATI, KDVDAHILTUTARI = MIKTARI * KDVDAHILFIYATI"),
        QStringLiteral("UPDATE ") + w + QStringLiteral(" SET KDVTUTARI = KDVDAHILTUTARI - TUTARI"),
    };
    openQ(statements.join(kScriptLineBreak));
}

qint32 TvlVelmoraDataMod::siraNo()
{
    // The day is read once, so the three parts of the query agree even when midnight passes in
    // between.
    const QDate today = vl::Clock::today();
    const QString receipt = TsqlValues::maxNumberAfter(QStringLiteral("OZELKOD5"), QStringLiteral("0"));
    // Takes the largest number of the day from three tables and adds one: 17, 9 and 21 give 22,
    // and a day without entries starts at 1. Nothing is reserved, so a repeated call gives the
    // same number until one is stored.
    const QString sql = QStringLiteral("SELECT MAX(N) FROM (SELECT ") + receipt
        + QStringLiteral(" AS N FROM TBLSATFATBASLIK WHERE ") + TsqlValues::onDay(QStringLiteral("TARIH"), today)
        + QStringLiteral(" UNION ALL SELECT ") + receipt + QStringLiteral(" FROM TBLSATIRSBASLIK WHERE ")
        + TsqlValues::onDay(QStringLiteral("TARIH"), today)
        + QStringLiteral(" UNION ALL SELECT MAX(SIRANO) FROM TBLRQVPCPOSBASLIK WHERE ")
        + TsqlValues::onDay(QStringLiteral("TARIH"), today) + QStringLiteral(") AS A");
    return GetDBValue(sql, 0).toInt() + 1;
}

QString TvlVelmoraDataMod::KasaIslemlerSQL()
{
    return QStringLiteral("SELECT ID, ISLEMADI, ISLEMADI AS ISLEM FROM TBLKASAISLEMLER WHERE ISNULL(DELETED, 0) = 0");
}

QString TvlVelmoraDataMod::kasaAdiSQL(qint32 ID)
{
    return QStringLiteral("SELECT KASAADI FROM TBLKASALAR WHERE ID = ") + sqlInteger(ID);
}

QString TvlVelmoraDataMod::kasaSubeAdiSQL(qint32)
{
    // Still a valid query, giving one row with NULL, so a caller can run it like kasaAdiSQL's.
    return QStringLiteral("Select NULL");
}

} // namespace vl::server
