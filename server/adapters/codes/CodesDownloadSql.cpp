/*
 * Puts together the text of the queries that read cards, stock and statements, without running
 * them. Record fields are mapped to SQL expressions through recordColumnsOf, and further columns
 * such as H or BELGETIPI are added by hand under names of their own. Tables taken through
 * masterTable() depend on the target, while the others are named as they stand and resolve in the
 * connection's current database. Stock cards, units and customers are paged by key: the last key
 * of one page is the `after` of the next.
 */
#include "codes/CodesDownloadSql.h"

#include "adapters/base/RecordColumns.h"
#include "adapters/base/SqlText.h"
#include "records/RecordLayouts.h"

namespace vl::server {

namespace {

// Movements that do not change the stock on hand (orders, offers and the
// like, by their Codes document type).
const QString kNoStockTypes = QStringLiteral("12, 13, 26, 27, 30, 31, 42, 45, 46, 53, 60");

// The name goes into the text as it is, so it must be a column of the outer query with its alias:
// "S.OzelKod1" gives (SELECT O.Kod FROM OzelKodlar O WHERE O.Id = S.OzelKod1). An id without a row
// gives NULL, not an empty text.
QString ozelKodById(const char* column)
{
    return QStringLiteral("(SELECT O.Kod FROM OzelKodlar O WHERE O.Id = %1)").arg(QLatin1String(column));
}

} // namespace

QString CodesDownloadSql::donem(const CodesTarget& t, const QString& firmaKodu, const QString& donemKodu)
{
    // The period code counts only within the company that has firmaKodu; if either is unknown, no
    // row comes back. One arg() call fills all four marks and does not search the inserted texts
    // again, so a "%1" inside a code stays as it is.
    return QStringLiteral(
               "SELECT Id, FirmaId FROM %1 Where FirmaId = (Select Id From %2 Where Kodu = %3) And Kodu = %4")
        .arg(t.masterTable("Donemler"), t.masterTable("Firmalar"), tsqlText(firmaKodu), tsqlText(donemKodu));
}

// With top 100 and after 0, a page ending at Id 137 is followed by a call with after 137, which
// starts at the next higher Id. Cards added or removed between two calls therefore do not shift
// the later pages, as they would with a row offset.
QString CodesDownloadSql::stoklar(qint32 top, qint32 after)
{
    // The VAT rate is reached through the main unit's group; if the unit or its group is missing,
    // the inner join finds nothing and KDV is NULL.
    const QString columns = recordColumnsOf<records::TStokRecord>({
        {"KARTNO", QStringLiteral("S.Id")},
        {"STOKKODU", QStringLiteral("S.StokKodu")},
        {"CINSI", QStringLiteral("S.StokAdi")},
        {"KOD1", ozelKodById("S.OzelKod1")},
        {"KOD2", ozelKodById("S.OzelKod2")},
        {"KOD3", ozelKodById("S.OzelKod3")},
        {"KOD4", ozelKodById("S.OzelKod4")},
        {"KOD5", ozelKodById("S.OzelKod5")},
        {"ANABIRIM", QStringLiteral("S.AnaBirim")},
        {"KDV",
         QStringLiteral("(SELECT K.Orani FROM Birimler B JOIN KDVGruplari K ON K.Id = B.KDVGrubu"
                        " WHERE B.Id = S.AnaBirim)")},
    });
    // A transfer's own pair of rows without quantities is no movement.
    const QString net = QStringLiteral("(SELECT SUM((M.Giren - M.Cikan) * M.Carpan) FROM dbo.StokHareketleri M"
                                       " WHERE M.StokId = S.Id AND M.BelgeTipi NOT IN (%1)"
                                       " AND NOT (M.BelgeTipi = 41 AND M.Giren = 0 AND M.Cikan = 0))")
                            .arg(kNoStockTypes);
    // Carpan brings each movement to main units: 3 in with Carpan 12 and 5 out with Carpan 1 give
    // 36 - 5 = 31. A card without counted movements has NULL in H, as SUM over no rows is NULL.
    // Each arg() fills the lowest marks left, so the order of the calls must follow the numbers.
    return QStringLiteral("SELECT TOP %1 %2, %3 AS H FROM Stoklar S WHERE S.Durum = 0 AND S.Id > %4 ORDER BY S.Id")
        .arg(top)
        .arg(columns, net)
        .arg(after);
}

QString CodesDownloadSql::birimler(qint32 top, qint32 after)
{
    const QString columns = recordColumnsOf<records::TStokBirimRecord>({
        {"EXTERNALDBIND", QStringLiteral("B.Id")},
        {"KARTNO", QStringLiteral("B.Id")},
        {"STOKID", QStringLiteral("B.StokId")},
        {"BARKOD", QStringLiteral("(SELECT R.Barkodu FROM Barkodlar R WHERE R.Id = B.BarkodId)")},
        {"BIRIMADI", QStringLiteral("B.Adi")},
        {"SATISFIYATI1", QStringLiteral("B.Fiyat1")},
        {"SATISFIYATI2", QStringLiteral("B.Fiyat2")},
        {"SATISFIYATI3", QStringLiteral("B.Fiyat3")},
        {"SATISFIYATI4", QStringLiteral("B.Fiyat4")},
        {"ALISFIYATI1", QStringLiteral("B.AlisFiyati")},
        {"CARPAN", QStringLiteral("B.Carpan")},
    });
    return QStringLiteral("SELECT TOP %1 %2, B.KDVDahil AS KDVDAHIL, (SELECT K.Orani FROM KDVGruplari K"
                          " WHERE K.Id = B.KDVGrubu) AS ORANI FROM Birimler B WHERE B.Id > %3 ORDER BY B.Id")
        .arg(top)
        .arg(columns)
        .arg(after);
}

QString CodesDownloadSql::cariler(qint32 top, qint32 after)
{
    // MIN makes the subselect return a single value even if a customer has several rows there;
    // more than one value would make the server refuse the query. With no row the balance is NULL.
    const QString bakiye = QStringLiteral("(SELECT MIN(O.Bakiye) FROM CariHesapListesiOzet O WHERE O.Id = C.Id)");
    // The CAST sits inside ISNULL, which takes the type of its first argument, so the default 0
    // comes back as DECIMAL(18, 4) or INT too. The CONVERT cuts the e-mail at 60 characters.
    const QString columns = recordColumnsOf<records::TCariRecord>({
        {"KARTNO", QStringLiteral("C.Id")},
        {"BAKIYE", bakiye},
        {"TLBAKIYE", bakiye},
        {"FIRMAKODU", QStringLiteral("C.Kodu")},
        {"FIRMAADI", QStringLiteral("C.Adi")},
        {"FIRMAUNVANI", QStringLiteral("C.Unvani")},
        {"YETKILI", QStringLiteral("C.Yetkili")},
        {"VERGIDAIRESI", QStringLiteral("C.VergiDairesi")},
        {"VERGINO", QStringLiteral("C.VergiNumarasi")},
        {"KOD1", ozelKodById("C.OzelKod1")},
        {"KOD2", ozelKodById("C.OzelKod2")},
        {"KOD3", ozelKodById("C.OzelKod3")},
        {"EMAIL", QStringLiteral("CONVERT(NVARCHAR(60), C.EMail)")},
        {"URL", QStringLiteral("C.WebAdresi")},
        {"TELEFON1", QStringLiteral("C.Telefon1")},
        {"TELEFON2", QStringLiteral("C.Telefon2")},
        {"TELEFON3", QStringLiteral("C.GSM")},
        {"FAKS", QStringLiteral("C.Faks")},
        {"ADRES", QStringLiteral("C.FaturaAdresi")},
        {"RISKLIMITI", QStringLiteral("ISNULL(CAST(C.KrediLimiti AS DECIMAL(18, 4)), 0)")},
        {"SATISISKONTO", QStringLiteral("ISNULL(CAST(C.Iskonto AS INT), 0)")},
        {"VADEFARKI", QStringLiteral("ISNULL(CAST(C.GecikmeFaizi AS DECIMAL(18, 4)), 0)")},
        {"OPSIYONGUN", QStringLiteral("C.Opsiyon")},
    });
    return QStringLiteral("SELECT TOP %1 %2 FROM Cariler C WHERE C.Durum = 0 AND C.Id > %3 ORDER BY C.Id")
        .arg(top)
        .arg(columns)
        .arg(after);
}

QString CodesDownloadSql::resim(qint32 after)
{
    // One picture per call: with pictures on cards 4 and 9, after 0 gives 4, after 4 gives 9, and
    // after 9 gives no row, which ends the walk.
    return QStringLiteral("SELECT TOP 1 Id AS KARTNO, Resim AS RESIM FROM Stoklar WHERE Resim IS NOT NULL AND Id > %1"
                          " ORDER BY Id")
        .arg(after);
}

QString CodesDownloadSql::depolar(const CodesTarget& t)
{
    return QStringLiteral("SELECT ")
        + recordColumnsOf<records::TDepoRecord>(
               {{"KARTNO", QStringLiteral("Id")}, {"ACIKLAMA", QStringLiteral("Adi")}, {"KOD", QStringLiteral("Kodu")}})
        + QStringLiteral(" FROM ") + t.masterTable("Subeler");
}

// The way from person to cash box, through PersonelKullaniciId to the user's VarsayilanKasaId, is
// the one CodesFaturaScript takes for @KasaId. The LEFT JOIN keeps a person without a user, with
// KASAKARTNO NULL.
QString CodesDownloadSql::personeller(const CodesTarget& t)
{
    const QString columns = recordColumnsOf<records::TPersonelRecord>({
        {"KARTNO", QStringLiteral("P.Id")},
        {"AD", QStringLiteral("P.Adi")},
        {"SOYAD", QStringLiteral("P.Soyadi")},
        {"KULLANICIADI", QStringLiteral("P.Adi")},
        {"PASSWORD", QStringLiteral("P.Soyadi")},
        {"DEPOKARTNO", QStringLiteral("P.SubeId")},
        {"IADEDEPOKARTNO", QStringLiteral("P.SubeId")},
        {"DEPO", QStringLiteral("P.SubeId")},
        {"KASAKARTNO", QStringLiteral("K.VarsayilanKasaId")},
    });
    return QStringLiteral("SELECT %1 FROM Personel P LEFT JOIN %2 K ON K.Id = P.PersonelKullaniciId ORDER BY P.Id")
        .arg(columns, t.masterTable("Kullanicilar"));
}

QString CodesDownloadSql::bankalar(const CodesTarget& t)
{
    return QStringLiteral("SELECT ")
        + recordColumnsOf<records::TBankaRecord>({{"BANKAKODU", QStringLiteral("Kodu")},
                                                  {"BANKAADI", QStringLiteral("Adi")},
                                                  {"TELEFON", QStringLiteral("Telefon")},
                                                  {"KARTNO", QStringLiteral("Id")}})
        + QStringLiteral(" FROM ") + t.masterTable("Bankalar") + QStringLiteral(" ORDER BY Id");
}

QString CodesDownloadSql::kasalar(const CodesTarget& t)
{
    return QStringLiteral("SELECT ") + recordColumnsOf<records::TKasaRecord>({{"KARTNO", QStringLiteral("Id")}})
        + QStringLiteral(", Kodu AS KODU, Adi AS ADI FROM ") + t.masterTable("Kasalar")
        + QStringLiteral(" ORDER BY Id");
}

// Gives one row per agreement line, so BASLIKID repeats for the lines of one head. The LEFT JOIN
// keeps an agreement without a matching BankaPoslari row, with BANKA NULL.
QString CodesDownloadSql::kartAnlasmalari(const CodesTarget& t)
{
    return QStringLiteral("SELECT ")
        + recordColumnsOf<records::TKartAnlasmaRecord>({{"BASLIKID", QStringLiteral("A.Id")},
                                                        {"KARTNO", QStringLiteral("H.Id")},
                                                        {"BANKA", QStringLiteral("P.Aciklama")},
                                                        {"ANLASMANO", QStringLiteral("A.AnlasmaNo")},
                                                        {"KARTADI", QStringLiteral("H.Aciklama")}})
        + QStringLiteral(" FROM KartAnlasmaHareket H JOIN KartAnlasmaBaslik A ON A.Id = H.BaslikId LEFT JOIN ")
        + t.masterTable("BankaPoslari") + QStringLiteral(" P ON P.Id = A.BankaPosId ORDER BY H.Id");
}

// A transfer of 5 from branch 1 to branch 2 has an outgoing row, which takes 5 from SubeId 1, and
// an incoming one, which the CASE books to CariId 2. Booked by SubeId alone, both would fall on
// branch 1 and cancel out.
QString CodesDownloadSql::envanter()
{
    // The receiving branch of a transfer is its CariId.
    const QString depo = QStringLiteral("CASE WHEN M.Giren > 0 AND M.BelgeTipi = 41 THEN M.CariId ELSE M.SubeId END");
    // The CASE is repeated in GROUP BY because T-SQL cannot group by an alias; the one arg() call
    // fills both %1 marks. The outer query lets WHERE test ENVANTER after rounding, so a remainder
    // of 0.004 becomes 0 and is left out.
    return QStringLiteral("SELECT X.DEPOID, X.STOKID, X.ENVANTER FROM (SELECT %1 AS DEPOID, M.StokId AS STOKID,"
                          " ROUND(SUM((M.Giren - M.Cikan) * M.Carpan), 2) AS ENVANTER FROM dbo.StokHareketleri M"
                          " WHERE M.BelgeTipi NOT IN (%2) GROUP BY %1, M.StokId) X WHERE X.ENVANTER <> 0")
        .arg(depo, kNoStockTypes);
}

QString CodesDownloadSql::faaliyetler(qint32 cariId)
{
    // Here arg() belongs to the last piece of text alone and runs before the + joins the pieces,
    // so the column list is not searched for marks.
    return QStringLiteral("SELECT ")
        + recordColumnsOf<records::TEkstreRecord>({{"TARIH", QStringLiteral("Tarih")},
                                                   {"KARTNO", QStringLiteral("BelgeId")},
                                                   {"BORC", QStringLiteral("Borc")},
                                                   {"ALACAK", QStringLiteral("Alacak")}})
        + QStringLiteral(", BelgeTipi AS BELGETIPI FROM TumFaaliyetler WHERE CariId = %1 ORDER BY Tarih").arg(cariId);
}

QString CodesDownloadSql::havaleler(qint32 cariId)
{
    // H.BelgeId is the customer here, so KARTNO equals cariId on each row. The IN list matters to
    // CodesEkstre::nameTransfer(), which takes whatever is not 111 as outgoing.
    return QStringLiteral("SELECT ")
        + recordColumnsOf<records::TEkstreRecord>(
               {{"TARIH", QStringLiteral("B.Tarih")}, {"KARTNO", QStringLiteral("H.BelgeId")}})
        + QStringLiteral(", B.BelgeTipi AS BELGETIPI, H.Tutar AS TUTAR FROM OdemeHareket H JOIN OdemeBaslik B"
                         " ON B.Id = H.BaslikId WHERE H.OdemeTipi = 6 AND H.BelgeId = %1"
                         " AND B.BelgeTipi IN (111, 112) ORDER BY B.Tarih")
              .arg(cariId);
}

QString CodesDownloadSql::faturaDetay(qint32 baslikId)
{
    // The stock code is reached through the line's unit, and the LEFT JOINs keep a line whose unit
    // or card is gone, with NULL in those columns. CINSI is the name stored in the line, so
    // renaming the card later does not change it.
    return QStringLiteral("SELECT ")
        + recordColumnsOf<records::TFaturaDetayRecord>({{"STOKKODU", QStringLiteral("S.StokKodu")},
                                                        {"CINSI", QStringLiteral("H.StokAdi")},
                                                        {"BIRIMADI", QStringLiteral("B.Adi")},
                                                        {"ISKONTO1", QStringLiteral("H.Iskonto1")},
                                                        {"ISKONTO2", QStringLiteral("H.Iskonto2")},
                                                        {"ISKONTO3", QStringLiteral("H.Iskonto3")},
                                                        {"ISKONTO4", QStringLiteral("H.Iskonto4")},
                                                        {"FIYATI", QStringLiteral("H.Fiyat")},
                                                        {"MIKTARI", QStringLiteral("H.Miktar")}})
        + QStringLiteral(" FROM FaturaHareket H LEFT JOIN Birimler B ON B.Id = H.BirimId LEFT JOIN Stoklar S"
                         " ON S.Id = B.StokId WHERE H.BaslikId = %1")
              .arg(baslikId);
}

QString CodesDownloadSql::counts(const CodesTarget& t)
{
    const auto count = [](const QString& from, const char* as) {
        return QStringLiteral("(SELECT COUNT(*) FROM %1) AS %2").arg(from, QLatin1String(as));
    };
    // The market edition still gets a PICTURE column, as a constant 0, so the row has the same
    // names in both editions. The conditions for CARI and STOK must match those in cariler() and
    // stoklar(), or the totals differ from the rows sent.
    const QStringList parts{
        count(QStringLiteral("Cariler WHERE Durum = 0"), "CARI"),
        count(QStringLiteral("Stoklar WHERE Durum = 0"), "STOK"),
        t.market() ? QStringLiteral("0 AS PICTURE")
                   : count(QStringLiteral("Stoklar WHERE Durum = 0 AND Resim IS NOT NULL"), "PICTURE"),
        count(QStringLiteral("Birimler"), "BIRIM"),
        count(QStringLiteral("Personel"), "PERSONEL"),
        count(t.masterTable("Subeler"), "DEPO"),
        count(t.masterTable("Kasalar"), "KASA"),
        count(t.masterTable("Bankalar"), "BANKA"),
        count(QStringLiteral("KartAnlasmaBaslik"), "KARTANLASMA"),
    };
    return QStringLiteral("SELECT ") + parts.join(QStringLiteral(", "));
}

} // namespace vl::server
