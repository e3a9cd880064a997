#include "mikro/MikroListSql.h"

#include "adapters/base/LogIslemAdlari.h"
#include "adapters/base/SqlScript.h"

namespace vl::server {

namespace {

// The salesperson of a row: both of Mikro's tables are salespeople, each
// numbered in its own range.
const QString kAdSoyad = QStringLiteral("ISNULL(CP.cari_per_adi, P.per_adi) AS ADSOYAD");

QString salesperson(const QString& keyColumn)
{
    return QStringLiteral("LEFT OUTER JOIN CARI_PERSONEL_TANIMLARI CP ON CP.VLID = %1"
                          " LEFT OUTER JOIN PERSONELLER P ON P.VLID = %1")
        .arg(keyColumn);
}

QString customer(const QString& keyColumn)
{
    return QStringLiteral("LEFT OUTER JOIN CARI_HESAPLAR C ON C.VLID = %1").arg(keyColumn);
}

// " WHERE CARD.VLID" + op + keys + ")"; empty without keys.
QString cariKeys(const QString& op, const QString& keys)
{
    return keys.isEmpty() ? QString() : QStringLiteral(" WHERE CARD.VLID") + op + keys + QLatin1Char(')');
}

} // namespace

QString MikroListSql::cariler(const QString& exceptKeys)
{
    return QStringLiteral("SELECT CARD.VLID AS KARTNO, CAST(0 AS SMALLINT) AS ISSEL, CARD.cari_kod AS FIRMAKODU,"
                          " CARD.cari_unvan1 AS FIRMAADI, CARD.cari_unvan2 AS FIRMAUNVANI,"
                          " CARD.cari_special1 AS KOD1, CARD.cari_special2 AS KOD2, CARD.cari_special3 AS KOD3,"
                          " '' AS KOD4, '' AS KOD5, (Select A - B FROM dbo.fn_CariHesapDurum"
                          " ( N'0',0,CARD.cari_kod,0,NULL,NULL,N'',N'',0 )) AS BAKIYE FROM CARI_HESAPLAR CARD")
        + cariKeys(QStringLiteral(" NOT IN ("), exceptKeys);
}

// The region editor stores the customers ticked in the picker by reading
// them back: the read keys CARI_HESAPLAR by VLID like the picker, in either
// schema form, and has no condition of the picker's, so every customer
// offered is read back.
QString MikroListSql::cariSecimi(const QString& keys)
{
    return QStringLiteral("SELECT CARD.VLID AS KARTNO, CARD.cari_kod AS FIRMAKODU, CARD.cari_unvan1 AS FIRMAADI,"
                          " CARD.cari_unvan1 AS FIRMAUNVANI FROM CARI_HESAPLAR CARD")
        + cariKeys(QStringLiteral(" IN ("), keys);
}

QString MikroListSql::personeller()
{
    return QStringLiteral("SELECT VLID AS KARTNO, cari_per_adi + ' ' + cari_per_soyadi AS ADSOYAD"
                          " FROM CARI_PERSONEL_TANIMLARI UNION ALL"
                          " SELECT VLID AS KARTNO, per_adi + ' ' + per_soyadi AS ADSOYAD FROM PERSONELLER");
}

QString MikroListSql::depolar()
{
    return QStringLiteral("SELECT VLID AS IND, dep_no AS DEPOKODU, dep_adi AS DEPOADI FROM DEPOLAR");
}

QString MikroListSql::kasalar()
{
    return QStringLiteral(
        "SELECT VLID AS IND, kas_isim AS SUBEADI, kas_isim AS KASAADI, kas_isim AS ACIKLAMA FROM KASALAR");
}

QString MikroListSql::talepBasliklari(const QString& talepBaslik)
{
    return QStringLiteral("SELECT B.ID, B.SENDSERVER, B.TARIH, %1 FROM %2 B %3")
        .arg(kAdSoyad, talepBaslik, salesperson(QStringLiteral("B.PLASIYER")));
}

QString MikroListSql::talepDetaylari(const QString& talepDetay)
{
    return QStringLiteral("SELECT S.sto_isim AS CINSI, B.BIRIMADI, D.MIKTAR FROM %1 D"
                          " LEFT OUTER JOIN STOKLAR S ON S.sto_plu_no = D.STOKID"
                          " LEFT OUTER JOIN VLBIRIMVIEW B ON B.KARTNO = D.BIRIMID")
        .arg(talepDetay);
}

QString MikroListSql::ziyaretler(const QString& ziyaret)
{
    // The day as a DATE of its own, not through a 'dd.mm.yyyy' text, which
    // a session in another date format reads as month and day.
    return QStringLiteral("SELECT Z.ID, Z.PERSONEL, %1, C.cari_unvan1 AS FIRMAADI, Z.ACIKLAMA,"
                          " CAST(Z.TARIH AS DATE) AS TARIH, CAST(CONVERT(VARCHAR, Z.TARIH, 108) AS DATETIME) AS SAAT"
                          " FROM %2 Z %3 %4")
        .arg(kAdSoyad, ziyaret, salesperson(QStringLiteral("Z.PERSONEL")), customer(QStringLiteral("Z.CARIID")));
}

QString MikroListSql::gpsNoktalari(const QString& gpsData)
{
    return QStringLiteral("SELECT B.ID, B.TARIH, %1, B.LONGITUDE, B.LATITUDE, C.cari_unvan1 AS FIRMAADI,"
                          " CAST(B.TARIH AS DATE) AS TARIH, CAST(CONVERT(VARCHAR, B.TARIH, 108) AS DATETIME) AS SAAT"
                          " FROM %2 B %3 %4")
        .arg(kAdSoyad, gpsData, salesperson(QStringLiteral("B.PLASIYER")), customer(QStringLiteral("B.CARIID")));
}

QString MikroListSql::logKayitlari(const QString& log)
{
    return QStringLiteral("SET DATEFORMAT DMY") + kScriptLineBreak
        + QStringLiteral("SELECT %1 AS ISLEMADI, B.ID, %2, C.cari_unvan1 AS FIRMAADI, B.LONGITUDE, B.LATITUDE,"
                         " B.TOPLAMMIKTAR, CAST(B.TARIH AS DATE) AS TARIH, CAST(B.TARIH AS TIME) AS SAAT,"
                         " CAST(B.ISLEMTUTARI AS DECIMAL(18, 4)) AS ISLEMTUTARI FROM %3 B %4 %5 ORDER BY B.TARIH")
              .arg(logIslemAdiCase(QStringLiteral("B.MODUL")), kAdSoyad, log, salesperson(QStringLiteral("B.PLASIYER")),
                   customer(QStringLiteral("B.CARIID")));
}

} // namespace vl::server
