/*
 * Builds SQL text only; running it is left to the caller. The list queries share column fragments
 * that expect fixed aliases, K for KULLANICILAR and F for FIRMALAR, so a query using them must
 * join those tables under these letters. Names of the extra tables are pasted in with arg(), while
 * the salesperson of primList stays a parameter to bind. primOdeme returns a script of two inserts
 * instead, and personelPrim sums the rows of the first one when both get the same table name.
 */
#include "FourM1aReportSql.h"

#include "FourM1aCariHareket.h"
#include "FourM1aValues.h"
#include "adapters/base/LogIslemAdlari.h"
#include "adapters/base/SqlInsert.h"

#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"

namespace vl::server {

namespace {

using V = FourM1aValues;

// The salesperson's name, empty (not a lone blank) without a matching user.
const QString kAdSoyad = QStringLiteral("TRIM(COALESCE(K.ADI, '') || ' ' || COALESCE(K.SOYADI, '')) AS ADSOYAD");
const QString kFirmaAdi = QStringLiteral("COALESCE(F.FIRMAADI, '') AS FIRMAADI");
// %1 is the table alias, and one arg() call fills both places. Fill it before the text goes into
// the outer arg(), which does not look inside inserted text and would leave a bare %1 in the SQL.
const QString kTarihSaat = QStringLiteral("CAST(%1.TARIH AS DATE) AS TARIH, CAST(%1.TARIH AS TIME) AS SAAT");

// A text constant as VARCHAR: through QIBASE a CHAR result comes back padded
// with blanks to the longest branch.
QString fourM1aVarchar(const QString& text)
{
    // The text goes in unescaped, so it must hold no single quote, and it has to fit into 32
    // characters.
    return QStringLiteral("CAST('%1' AS VARCHAR(32))").arg(text);
}

} // namespace

QString FourM1aReportSql::primList(qint32 ay, qint32 yil)
{
    // PRIM is a percentage of credit plus debit: 2.5 on an ALACAK of 200 and a BORC of 0 gives 5.
    // The tests on IDCARIHAREKET and KASAHAREKET sit in the join, so a movement that fails them
    // stays in the list with a NULL ISLEM.
    return QStringLiteral(
               "SELECT IK.ISLEMADI AS ISLEM, CH.BELGENO, CH.TARIH, F.CARIKODU AS FIRMAKODU, F.FIRMAADI, "
               "CH.ALACAK + CH.BORC AS TUTAR, CH.PRIM, CH.PRIM * (CH.ALACAK + CH.BORC) / 100.00 AS PRIMTUTARI "
               "FROM CARIHAREKETLER CH "
               "LEFT JOIN ISLEMKAYIT IK ON CH.IDISLEM = IK.IDISLEM AND CH.IDCARIHAREKET > 0 AND CH.KASAHAREKET = 0 "
               "LEFT JOIN FIRMALAR F ON F.IDFIRMALAR = CH.IDFIRMA "
               "WHERE CH.IDPLASIYER = :KARTNO AND COALESCE(CH.PRIM, 0) <> 0 "
               "AND EXTRACT(YEAR FROM CH.TARIH) = %1 AND EXTRACT(MONTH FROM CH.TARIH) = %2 "
               "ORDER BY CH.TARIH, CH.IDCARIHAREKET")
        .arg(yil)
        .arg(ay);
}

QString FourM1aReportSql::personelPrim(const QString& primOdemeTable)
{
    // Two sub-selects, because joining both tables would repeat each movement for each payment and
    // inflate the sums. The outer COALESCE turns the NULL of an empty SUM into 0. No month limits
    // either total.
    return QStringLiteral(
               "SELECT K.IDKUL AS KARTNO, %1, "
               "(SELECT COALESCE(SUM(COALESCE(CH.PRIM, 0) * (COALESCE(CH.ALACAK, 0) + COALESCE(CH.BORC, 0)) "
               "/ 100.00), 0) FROM CARIHAREKETLER CH WHERE CH.IDPLASIYER = K.IDKUL) AS PRIMTUTARI, "
               "(SELECT COALESCE(SUM(COALESCE(P.ODEME, 0)), 0) FROM %2 P WHERE P.PLASIYER = K.IDKUL) AS PRIMODENEN "
               "FROM KULLANICILAR K WHERE K.PLASIYER = 1 ORDER BY K.IDKUL")
        .arg(kAdSoyad, primOdemeTable);
}

QString FourM1aReportSql::primOdeme(const QString& primOdemeTable, qint32 plasiyer, qint32 ay, qint32 yil, double tutar,
                                    qint64 cariHareketKey, const QDateTime& now)
{
    SqlInsert odeme(primOdemeTable);
    odeme.add("ID", QStringLiteral("GEN_ID(%1, 1)").arg(sqlIdentifier(primOdemeTable + QStringLiteral("_GEN"))))
        .add("TARIH", QStringLiteral("cast('Now' as timestamp)"))
        .add("PLASIYER", plasiyer)
        .add("AY", ay)
        .add("YIL", yil)
        .add("ODEME", fixedSql(tutar, 2));

    // Books the same tutar with four decimals instead of two: 150 is 150.0000 here and 150.00 in
    // the payment row.
    FourM1aCariHareket m;
    m.idCariHareket = cariHareketKey;
    m.idFirma = QStringLiteral("-1");
    m.idIslem = 1;
    m.alacak = V::amount(0);
    m.borc = V::amount(tutar);
    m.ozelKod1 = V::text(QStringLiteral("PRİM ÖDEME"));
    m.ozelKod2 = QStringLiteral("(SELECT ADI || ' ' || SOYADI FROM KULLANICILAR WHERE IDKUL = %1)").arg(plasiyer);
    m.tarih = V::date(now);
    m.kasaHareket = 1;
    m.vadeTarihi = m.tarih;
    m.idPlasiyer = V::key(plasiyer);
    m.ozelKod3 = V::text(QString());
    m.ozelKod4 = V::text(QString());
    m.ozelKod5 = V::text(QStringLiteral("VELMORA PRİM"));
    m.yuruyenMaliyet = 0;
    m.saat = V::text(now.toString(QStringLiteral("HH:mm")));
    // Run both statements in one transaction, or a failure of the second leaves a payment without
    // its movement.
    return odeme.selectForm(QStringLiteral("rdb$database")) + QLatin1Char(';') + kScriptLineBreak + m.insert()
        + QLatin1Char(';');
}

QString FourM1aReportSql::depolar()
{
    // The names shift by one: ACIKLAMA goes out as DEPOADI, and the table's own DEPOADI as
    // DEPOKODU.
    return QStringLiteral("SELECT IDDEPO AS IND, ACIKLAMA AS DEPOADI, DEPOADI AS DEPOKODU FROM DEPO ORDER BY IDDEPO");
}

QString FourM1aReportSql::kasalar()
{
    return QStringLiteral(
        "SELECT IDKASALAR AS IND, KASAKODU AS SUBEADI, KASAADI, ACIKLAMA FROM KASALAR ORDER BY IDKASALAR");
}

QString FourM1aReportSql::ziyaretler(const QString& ziyaretTable)
{
    // Sorting uses the uncast V.TARIH, so visits of one day also come in order of time.
    return QStringLiteral("SELECT %1, %2, V.ACIKLAMA, %3 FROM %4 V "
                          "LEFT OUTER JOIN KULLANICILAR K ON K.IDKUL = V.PERSONEL "
                          "LEFT OUTER JOIN FIRMALAR F ON F.IDFIRMALAR = V.CARIID ORDER BY V.TARIH")
        .arg(kAdSoyad, kFirmaAdi, kTarihSaat.arg(QStringLiteral("V")), ziyaretTable);
}

QString FourM1aReportSql::gpsData(const QString& gpsTable)
{
    return QStringLiteral("SELECT G.ID, %1, %2, G.LONGITUDE, G.LATITUDE, %3 FROM %4 G "
                          "LEFT OUTER JOIN KULLANICILAR K ON K.IDKUL = G.PLASIYER "
                          "LEFT OUTER JOIN FIRMALAR F ON F.IDFIRMALAR = G.CARIID")
        .arg(kAdSoyad, kFirmaAdi, kTarihSaat.arg(QStringLiteral("G")), gpsTable);
}

QString FourM1aReportSql::logData(const QString& logTable)
{
    const QString modul = logIslemAdiCase(QStringLiteral("L.MODUL"), fourM1aVarchar, QStringLiteral("ZİYARET"))
        + QStringLiteral(" AS ISLEMADI");
    return QStringLiteral("SELECT %1, L.ID, %2, %3, L.LONGITUDE, L.LATITUDE, L.TOPLAMMIKTAR, %4, L.ISLEMTUTARI "
                          "FROM %5 L "
                          "LEFT OUTER JOIN KULLANICILAR K ON K.IDKUL = L.PLASIYER "
                          "LEFT OUTER JOIN FIRMALAR F ON F.IDFIRMALAR = L.CARIID")
        .arg(modul, kAdSoyad, kFirmaAdi, kTarihSaat.arg(QStringLiteral("L")), logTable);
}

} // namespace vl::server
