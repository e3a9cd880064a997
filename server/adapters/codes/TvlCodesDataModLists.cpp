// The SQL texts the administration windows run on the Codes database, and
// the ones no code of the server calls.

#include "codes/TvlCodesDataMod.h"

#include "adapters/base/LogIslemAdlari.h"
#include "adapters/base/SqlText.h"

namespace vl::server {

namespace {

// Builds a scalar sub-select tied to the alias C, so it only works inside a SELECT that names
// Cariler C. With "OzelKod1" it ends in O.Id = C.OzelKod1. A customer whose code has no match
// keeps its row and gets NULL. The column name enters the text unquoted, so pass constants only.
QString ozelKod(const char* column)
{
    return QStringLiteral("(SELECT O.Kod FROM OzelKodlar O WHERE O.Id = C.%1)").arg(QLatin1String(column));
}

// joiner + "C.Id" + op + the checked keys + ")"; empty without keys.
QString cariKeys(const QString& EID, const QString& joiner, const QString& op)
{
    const QString keys = sqlKeyList(EID, QStringLiteral("customer"));
    // Without keys the whole clause is dropped, because an empty IN() is a syntax error. The
    // joiner says whether the clause extends a WHERE or opens one: keys 5 and 7 with " AND " and "
    // NOT IN(" give " AND C.Id NOT IN(5, 7)".
    return keys.isEmpty() ? QString() : joiner + QStringLiteral("C.Id") + op + keys + QLatin1Char(')');
}

} // namespace

// The unnamed bool is ignored: the keys passed in are left out of the list whatever its value.
// KOD4 and KOD5 are constants that only keep the column set complete.
QString TvlCodesDataMod::SelectCariSQL(const QString& EID, bool)
{
    // arg() applies to the literal before the + joins the rest, so the key clause is never
    // searched for place markers.
    return QStringLiteral("SELECT C.Id AS KARTNO, CAST(0 AS SMALLINT) AS ISSEL, C.Kodu AS FIRMAKODU, C.Adi AS FIRMAADI,"
                          " C.Unvani AS FIRMAUNVANI, %1 AS KOD1, %2 AS KOD2, %3 AS KOD3, N'' AS KOD4, N'' AS KOD5"
                          " FROM Cariler C WHERE C.Durum = 0")
               .arg(ozelKod("OzelKod1"), ozelKod("OzelKod2"), ozelKod("OzelKod3"))
        + cariKeys(EID, QStringLiteral(" AND "), QStringLiteral(" NOT IN(")) + QStringLiteral(" ORDER BY C.Adi");
}

// The region editor stores the customers ticked in the picker by reading
// them back: the read keys Cariler the same way and has no condition of the
// picker's, so every customer offered is read back.
QString TvlCodesDataMod::ReadCariSQL(const QString& EID)
{
    // With an empty key list there is no WHERE at all and the SELECT covers the whole table,
    // whatever the Durum.
    return QStringLiteral("Select C.Id As KARTNO, C.Kodu As FIRMAKODU, C.Adi As FIRMAADI, C.Unvani AS FIRMAUNVANI"
                          " from Cariler C")
        + cariKeys(EID, QStringLiteral(" WHERE "), QStringLiteral(" IN("));
}

// In SQL Server + gives NULL when one side is NULL under the usual settings, so a row missing
// either name part has no ADSOYAD. The rows come in no defined order.
QString TvlCodesDataMod::SelectPersonelSQL()
{
    return QStringLiteral("SELECT Id AS KARTNO, Adi + ' ' + Soyadi AS ADSOYAD FROM Personel");
}

// The argument is not used, and DEPO is the constant 0 on every row, not a quantity.
QString TvlCodesDataMod::SelectStokSQL(qint32)
{
    return QStringLiteral("SELECT Id AS KARTNO, StokKodu AS STOKKODU, StokAdi AS CINSI, 0 AS DEPO FROM Stoklar");
}

QString TvlCodesDataMod::SelectDepoSQL()
{
    return QStringLiteral("Select Id As IND, Adi AS DEPOADI, Kodu AS DEPOKODU From ") + target().masterTable("Subeler");
}

// The aliases do not follow the source columns: SUBEADI is filled from Kodu, and KASAADI and
// ACIKLAMA both carry Adi.
QString TvlCodesDataMod::SelectKasaSQL()
{
    return QStringLiteral("Select Id AS IND, Kodu AS SUBEADI, Adi AS KASAADI, Adi AS ACIKLAMA From ")
        + target().masterTable("Kasalar");
}

QString TvlCodesDataMod::ziyaretSQL()
{
    return QStringLiteral("SET DATEFORMAT DMY\r\nSELECT Z.ID, Z.PERSONEL, P.Adi + ' ' + P.Soyadi AS ADSOYAD,"
                          " C.Adi AS FIRMAADI, Z.ACIKLAMA, CONVERT(DATE, Z.TARIH) AS TARIH,"
                          " CONVERT(TIME, Z.TARIH) AS SAAT FROM ")
        + extraTable(QStringLiteral("TBLVLZIYARET"), true, true)
        + QStringLiteral(" Z LEFT JOIN Personel P ON P.Id = Z.PERSONEL LEFT JOIN Cariler C ON C.Id = Z.CARIID"
                         " ORDER BY Z.TARIH");
}

// Splits and sorts the time stamp as ziyaretSQL does, but finds the person through Z.PLASIYER.
QString TvlCodesDataMod::GPSDataSQL()
{
    return QStringLiteral("SELECT Z.ID, P.Adi + ' ' + P.Soyadi AS ADSOYAD, C.Adi AS FIRMAADI, Z.LONGITUDE, Z.LATITUDE,"
                          " CONVERT(DATE, Z.TARIH) AS TARIH, CONVERT(TIME, Z.TARIH) AS SAAT FROM ")
        + extraTable(QStringLiteral("TBLGPSDATA"), true, false)
        + QStringLiteral(" Z LEFT JOIN Personel P ON P.Id = Z.PLASIYER LEFT JOIN Cariler C ON C.Id = Z.CARIID"
                         " ORDER BY Z.TARIH");
}

// The expression for ISLEMADI is built on Z.MODUL, so the alias Z given after the table name must
// stay in step with it.
QString TvlCodesDataMod::LOGDataSQL()
{
    return QStringLiteral("SELECT ") + logIslemAdiCase(QStringLiteral("Z.MODUL"))
        + QStringLiteral(" AS ISLEMADI, Z.ID, P.Adi + ' ' + P.Soyadi AS ADSOYAD, C.Adi AS FIRMAADI, Z.LONGITUDE,"
                         " Z.LATITUDE, Z.TOPLAMMIKTAR, CONVERT(DATE, Z.TARIH) AS TARIH, CONVERT(TIME, Z.TARIH) AS SAAT,"
                         " CAST(Z.ISLEMTUTARI AS DECIMAL(18, 4)) AS ISLEMTUTARI FROM ")
        + extraTable(QStringLiteral("TBLLOG"), true, true)
        + QStringLiteral(" Z LEFT JOIN Personel P ON P.Id = Z.PLASIYER LEFT JOIN Cariler C ON C.Id = Z.CARIID"
                         " ORDER BY Z.TARIH");
}

// TARIH, Adi and SoyAdi carry no alias, so a column of the same name in both joined tables would
// make the statement ambiguous.
QString TvlCodesDataMod::talepBaslikSQL()
{
    return QStringLiteral("Select B.ID, B.SENDSERVER, TARIH, Adi + ' ' + SoyAdi AS ADSOYAD from ")
        + extraTable(QStringLiteral("TBLTALEPBASLIK"), true, true)
        + QStringLiteral(" B LEFT OUTER JOIN Personel P ON P.Id = B.PLASIYER");
}

// The stock card is reached through the unit, from D.BIRIMID to Birimler and from B.StokId to
// Stoklar, so the join order matters. A line whose unit is missing has neither a unit name nor a
// stock name.
QString TvlCodesDataMod::talepDetaySQL()
{
    return QStringLiteral("SELECT S.StokAdi AS CINSI, B.Adi AS BIRIMADI, D.MIKTAR FROM ")
        + extraTable(QStringLiteral("TBLTALEPDETAY"), true, true)
        + QStringLiteral(" D LEFT JOIN Birimler B ON B.Id = D.BIRIMID LEFT JOIN Stoklar S ON S.Id = B.StokId");
}

} // namespace vl::server
