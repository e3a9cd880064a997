/*
 * Composes the SELECT texts that read Mikro's master data, stock and account movements in the
 * shape of the device records. Most methods give recordColumnsOf a map from record field to SQL
 * expression and place the resulting column list in a FROM clause of their own. The paged ones
 * continue from the last key received, so their key filter and their ORDER BY must use the same
 * column. Nothing is executed here and no state is kept between calls.
 */
#include "mikro/MikroDownloadSql.h"

#include "mikro/MikroKeys.h"

#include "adapters/base/RecordColumns.h"
#include "adapters/base/SqlText.h"
#include "adapters/base/TsqlValues.h"
#include "records/RecordLayouts.h"

namespace vl::server {

namespace {

// The server's clock as a DATETIME column.
QString moment(const QDateTime& t)
{
    // The cast fixes the column's type, so the result does not depend on how the literal itself is
    // typed.
    return QStringLiteral("CAST(%1 AS DATETIME)").arg(TsqlValues::moment(t));
}

// The highest number after the salesperson's prefix (BELGEBASLIK of the
// helper row H) among the series of CARI_HESAP_HAREKETLERI rows of one kind,
// compared in Mikro's Turkish collation. The prefix length is taken inside
// the derived table because SQL Server refuses an aggregate that mixes inner
// and outer columns.
QString counterAfterPrefix(const QString& kind)
{
    // The fragment ends without an alias; the caller has to add one, as personeller does with FN
    // and TN. It also expects a row source named H before it. Where H has no row, its prefix is
    // NULL, no series matches and N is NULL.
    return QStringLiteral("OUTER APPLY (SELECT %1 AS N FROM (SELECT C.cha_evrakno_seri AS SERI,"
                          " LEN(H.BELGEBASLIK) AS L FROM CARI_HESAP_HAREKETLERI C WHERE %2"
                          " AND LEFT(C.cha_evrakno_seri, LEN(H.BELGEBASLIK)) COLLATE TURKISH_CI_AS = H.BELGEBASLIK) X)")
        .arg(TsqlValues::maxNumberAfter(QStringLiteral("X.SERI"), QStringLiteral("X.L")), kind);
}

} // namespace

QString MikroDownloadSql::counts()
{
    // Scalar subqueries keep everything in one row, even when tables are empty. These are counts
    // of whole tables: BIRIM includes units without a name, which birimlerAfter leaves out, so it
    // can exceed the number of rows sent. PICTURE is a constant 0.
    return QStringLiteral("SELECT (SELECT COUNT(*) FROM CARI_HESAPLAR) AS CARI, (SELECT COUNT(*) FROM STOKLAR) AS STOK,"
                          " 0 AS PICTURE, (SELECT COUNT(*) FROM VLBIRIMVIEW) AS BIRIM,"
                          " (SELECT COUNT(*) FROM PERSONELLER) AS PERSONEL, (SELECT COUNT(*) FROM DEPOLAR) AS DEPO,"
                          " (SELECT COUNT(*) FROM KASALAR) AS KASA, (SELECT COUNT(*) FROM BANKALAR) AS BANKA");
}

QString MikroDownloadSql::personeller(const QString& helperTable, const QDateTime& now)
{
    const QString t = moment(now);
    // The two document counters are wrapped in ISNULL because a salesperson without a helper row,
    // or without earlier documents, has no number; the counter then starts from 0. The columns
    // taken directly from H stay NULL in the first case.
    const QString columns = recordColumnsOf<records::TPersonelRecord>({
        {"KARTNO", QStringLiteral("P.KARTNO")},
        {"AD", QStringLiteral("P.AD")},
        {"KULLANICIADI", QStringLiteral("P.AD")},
        {"SOYAD", QStringLiteral("P.SOYAD")},
        {"PASSWORD", QStringLiteral("P.SOYAD")},
        {"KASAKARTNO", QStringLiteral("H.FINANSMANKASA")},
        {"DEPO", QStringLiteral("H.DEPO")},
        {"DEPOKARTNO", QStringLiteral("H.DEPO")},
        {"KAPASITE", QStringLiteral("H.KAPASITE")},
        {"BELGEBASLIK", QStringLiteral("H.BELGEBASLIK")},
        {"FATURANO", QStringLiteral("ISNULL(FN.N, 0)")},
        {"THSILATNO", QStringLiteral("ISNULL(TN.N, 0)")},
        {"UYRUGU", tsqlText(QStringLiteral("TC"))},
        {"DINI", tsqlText(QStringLiteral("İSLAM"))},
        {"ASKERLIKYAPTI", QStringLiteral("1")},
        {"AKTIF", QStringLiteral("1")},
        {"FIATGRUBU", QStringLiteral("1")},
        {"MAXISKONTO", QStringLiteral("0.00")},
        {"ISEGIRISTARIHI", t},
        {"ISTENCIKISTARIHI", t},
        {"DOGUMTARIHI", t},
        {"VERTARIH", t},
        {"KAYITTARIHI", t},
    });
    // One row per salesperson: a second helper row must not send the
    // salesperson twice under one key.
    return QStringLiteral("SELECT %1 FROM (SELECT VLID AS KARTNO, cari_per_adi AS AD, cari_per_soyadi AS SOYAD"
                          " FROM CARI_PERSONEL_TANIMLARI UNION ALL SELECT VLID, per_adi, per_soyadi FROM PERSONELLER) P"
                          " OUTER APPLY (SELECT TOP 1 FINANSMANKASA, DEPO, KAPASITE, BELGEBASLIK FROM %2"
                          " WHERE PERSONEL = P.KARTNO ORDER BY ID) H %3 FN %4 TN ORDER BY P.KARTNO")
        .arg(
            columns, helperTable,
            counterAfterPrefix(QStringLiteral("C.cha_fileid = 63 AND C.cha_tip = 0 AND C.cha_cinsi = 6")),
            counterAfterPrefix(QStringLiteral("C.cha_fileid = 51 AND C.cha_tip = 1 AND C.cha_cinsi IN (0, 1, 2, 19)")));
}

QString MikroDownloadSql::depolar(const QDateTime& now)
{
    // The key is VLID, while Mikro's own depot number travels as KOD; envanter makes the same
    // translation from dep_no to VLID, so both must stay in step.
    return QStringLiteral("SELECT %1 FROM DEPOLAR D ORDER BY D.VLID")
        .arg(recordColumnsOf<records::TDepoRecord>({
            {"KARTNO", QStringLiteral("D.VLID")},
            {"KOD", QStringLiteral("D.dep_no")},
            {"ACIKLAMA", QStringLiteral("D.dep_adi")},
            {"DELETED", QStringLiteral("0")},
            {"KAYITTARIHI", moment(now)},
        }));
}

QString MikroDownloadSql::stokPage(int limit, qint32 after, const QDateTime& now)
{
    const QString t = moment(now);
    const QString blank = tsqlText(QStringLiteral(" "));
    // The card's sto_plu_no serves both as its key and as its main unit, so ANABIRIM must follow
    // any change of KARTNO. The quantity columns read E.ENVANTER, which the FROM clause below
    // supplies.
    const QString columns = recordColumnsOf<records::TStokRecord>({
        {"KARTNO", QStringLiteral("S.sto_plu_no")},
        {"ANABIRIM", QStringLiteral("S.sto_plu_no")},
        {"STOKKODU", QStringLiteral("S.sto_kod")},
        {"CINSI", QStringLiteral("S.sto_isim")},
        {"KOD1", QStringLiteral("S.sto_anagrup_kod")},
        {"GRUPADI", QStringLiteral("S.sto_anagrup_kod")},
        {"KDV", MikroKeys::vatRateSql(QStringLiteral("S.sto_toptan_vergi"))},
        {"GIREN", QStringLiteral("CASE WHEN E.ENVANTER > 0 THEN E.ENVANTER ELSE 0 END")},
        {"CIKAN", QStringLiteral("CASE WHEN E.ENVANTER > 0 THEN 0 ELSE E.ENVANTER END")},
        {"STOKTIPI", QStringLiteral("2")},
        {"SATF1DTARIH", t},
        {"SATF2DTARIH", t},
        {"SATF3DTARIH", t},
        {"SATF4DTARIH", t},
        {"KAYITTARIHI", t},
        {"ETKENMADDE", blank},
    });
    // Paging works by key: with limit 100 and after 0 the first 100 cards above 0 are sent, and
    // the next call passes the last KARTNO received. Cards added meanwhile do not shift the pages.
    // The CROSS APPLY has no table inside, so it gives exactly one row per card and drops none,
    // while giving the function's result a name that several columns can use.
    return QStringLiteral(
               "SELECT TOP %1 %2 FROM STOKLAR S CROSS APPLY (SELECT dbo.fn_DepodakiMiktar(S.sto_kod, 0, NULL)"
               " AS ENVANTER) E WHERE S.sto_plu_no > %3 ORDER BY S.sto_plu_no")
        .arg(sqlInteger(limit), columns, sqlInteger(after));
}

QString MikroDownloadSql::cariPage(int limit, qint32 after, const QDateTime& now)
{
    // The address parts are joined with +, where by default a single NULL makes the whole ADRES
    // NULL; this is also the result for a customer without an address row. CHAR(13) puts the
    // postal code and district on a second line. The ISNULL around the RISKLIMITI subquery covers
    // both a missing row and an empty amount with 0.
    const QString columns = recordColumnsOf<records::TCariRecord>({
        {"KARTNO", QStringLiteral("CARD.VLID")},
        {"FIRMAKODU", QStringLiteral("CARD.cari_kod")},
        {"FIRMAADI", QStringLiteral("CARD.cari_unvan1")},
        {"FIRMAUNVANI", QStringLiteral("CARD.cari_unvan2")},
        {"VERGIDAIRESI", QStringLiteral("CARD.cari_vdaire_adi")},
        {"VERGINO", QStringLiteral("CARD.cari_vdaire_no")},
        {"GRUPADI", QStringLiteral("CARD.cari_grup_kodu")},
        {"KOD1", QStringLiteral("CARD.cari_special1")},
        {"KOD2", QStringLiteral("CARD.cari_special1")},
        {"KOD3", QStringLiteral("CARD.cari_special1")},
        {"ADRES",
         QStringLiteral("A.adr_cadde + ' ' + ' ' + A.adr_sokak + CHAR(13) + A.adr_posta_kodu + ' ' + A.adr_ilce")},
        {"SEHIR", QStringLiteral("A.adr_il")},
        {"ILCE", QStringLiteral("A.adr_ilce")},
        {"POSTAKODU", QStringLiteral("A.adr_posta_kodu")},
        {"TELEFON1", QStringLiteral("A.adr_tel_no1")},
        {"TELEFON2", QStringLiteral("A.adr_tel_no2")},
        {"RISKLIMITI",
         QStringLiteral("ISNULL((SELECT TOP 1 T.ct_tutari FROM CARI_HESAP_TEMINATLARI T"
                        " WHERE T.ct_carikodu = CARD.cari_kod AND T.ct_Aciklama_no = 1), 0)")},
        {"FIRMATIPI", QStringLiteral("2")},
        {"FIYATGRUBU", QStringLiteral("1")},
        {"KAYITTARIHI", moment(now)},
    });
    // One row per customer: the address comes from one address row, so a
    // second one must not send the customer twice under one key.
    return QStringLiteral("SELECT TOP %1 %2 FROM CARI_HESAPLAR CARD OUTER APPLY (SELECT TOP 1 adr_cadde, adr_sokak,"
                          " adr_posta_kodu, adr_ilce, adr_il, adr_tel_no1, adr_tel_no2 FROM CARI_HESAP_ADRESLERI"
                          " WHERE adr_cari_kod = CARD.cari_kod) A WHERE CARD.VLID > %3 ORDER BY CARD.VLID")
        .arg(sqlInteger(limit), columns, sqlInteger(after));
}

QString MikroDownloadSql::birimlerAfter(qint32 after, const QDateTime& now)
{
    // EXTERNALDBIND repeats the unit's key, so both fields must change together. Prices are
    // rounded to four decimals in the statement: 12.345678 is sent as 12.3457.
    const QString columns = recordColumnsOf<records::TStokBirimRecord>({
        {"EXTERNALDBIND", QStringLiteral("B.KARTNO")},
        {"KARTNO", QStringLiteral("B.KARTNO")},
        {"STOKID", QStringLiteral("B.STOKID")},
        {"BARKOD", QStringLiteral("B.BARKOD")},
        {"BIRIMADI", QStringLiteral("B.BIRIMADI")},
        {"CARPAN", QStringLiteral("B.CARPAN")},
        {"EN", QStringLiteral("B.EN")},
        {"BOY", QStringLiteral("B.BOY")},
        {"YUKSEKLIK", QStringLiteral("B.YUKSEKLIK")},
        {"SATISFIYATI1", QStringLiteral("ROUND(B.F1, 4)")},
        {"SATISFIYATI2", QStringLiteral("ROUND(B.F2, 4)")},
        {"SATISFIYATI3", QStringLiteral("ROUND(B.F3, 4)")},
        {"SATISFIYATI4", QStringLiteral("ROUND(B.F4, 4)")},
        {"KAYITTARIHI", moment(now)},
    });
    // Units whose name is NULL or empty are left out. SQL Server ignores trailing spaces in this
    // comparison, so a name made only of spaces is skipped too.
    return QStringLiteral("SELECT %1 FROM VLBIRIMVIEW B WHERE B.KARTNO > %2 AND ISNULL(B.BIRIMADI, '') <> ''"
                          " ORDER BY B.KARTNO")
        .arg(columns, sqlInteger(after));
}

QString MikroDownloadSql::kasalar(const QDateTime& now)
{
    // Mikro's code for the cash desk travels in ACIKLAMA, next to its name in KASAADI. DELETED is
    // a constant 0, so a desk removed from KASALAR simply stops appearing.
    return QStringLiteral("SELECT %1 FROM KASALAR K ORDER BY K.VLID")
        .arg(recordColumnsOf<records::TKasaRecord>({
            {"KARTNO", QStringLiteral("K.VLID")},
            {"KASAADI", QStringLiteral("K.kas_isim")},
            {"ACIKLAMA", QStringLiteral("K.kas_kod")},
            {"DELETED", QStringLiteral("0")},
            {"KAYITTARIHI", moment(now)},
        }));
}

QString MikroDownloadSql::bankalar(const QDateTime& now)
{
    // Adds ID after the record's columns, with the same value as KARTNO. BANKAADI joins bank and
    // branch with +, so by default it is NULL when either is NULL.
    return QStringLiteral("SELECT %1, B.VLID AS ID FROM BANKALAR B ORDER BY B.VLID")
        .arg(recordColumnsOf<records::TBankaRecord>({
            {"KARTNO", QStringLiteral("B.VLID")},
            {"BANKAKODU", QStringLiteral("B.ban_kod")},
            {"BANKAADI", QStringLiteral("B.ban_ismi + ' ' + B.ban_sube")},
            {"SUBE", QStringLiteral("B.ban_sube")},
            {"DOVIZID", QStringLiteral("0")},
            {"KOMISYON", QStringLiteral("0")},
            {"DELETED", QStringLiteral("0")},
            {"KAYITTARIHI", moment(now)},
        }));
}

QString MikroDownloadSql::envanter(const QDate& today)
{
    // For a day in 2024 the range is '20140101' to '20341231'. SQL Server reads the yyyyMMdd form
    // the same way under every language and DATEFORMAT setting.
    const QString from = QDate(today.year() - 10, 1, 1).toString(QStringLiteral("yyyyMMdd"));
    const QString to = QDate(today.year() + 10, 12, 31).toString(QStringLiteral("yyyyMMdd"));
    // The left joins keep stock rows whose depot or card has no match, with NULL in DEPOID or
    // STOKID. The brackets are required because the function's column names contain characters
    // such as # and a backslash; the doubled backslash is C++ escaping for a single one.
    return QStringLiteral("SELECT Y.[msg_S_1587\\T] AS ENVANTER, D.VLID AS DEPOID, S.sto_plu_no AS STOKID"
                          " FROM dbo.StokEnvanterYonetimi('%1', '%2', 0, N'', 0, 0) AS Y"
                          " LEFT OUTER JOIN DEPOLAR D ON D.dep_no = Y.[#msg_S_0873]"
                          " LEFT OUTER JOIN STOKLAR S ON S.sto_kod = Y.[msg_S_0001]")
        .arg(from, to);
}

QString MikroDownloadSql::ekstre(qint32 cariId)
{
    // Template for one side of the statement: %1 and %2 fill the debit and credit columns, %3 is
    // the customer and %4 the first letter of the type. In LIKE '%4%' only %4 is replaced, so 'A'
    // yields LIKE 'A%'. An unknown customer makes the subquery NULL, which equals nothing, so no
    // rows come back.
    const QString lines = QStringLiteral("SELECT V.msg_S_0089 AS TARIH, V.msg_S_0555 AS ACIKLAMA,"
                                         " V.msg_S_0157 AS ISLEMNO, %1 AS BORC, %2 AS ALACAK"
                                         " FROM CARI_HESAP_HAREKETLERI_CHOOSE_20 V"
                                         " WHERE V.msg_S_0200 = (SELECT cari_kod FROM CARI_HESAPLAR WHERE VLID = %3)"
                                         " AND V.msg_S_0077 LIKE '%4%'");
    const QString id = sqlInteger(cariId);
    // The amount goes into one column and 0.00 into the other. A movement of 150 whose type starts
    // with A gives BORC 0.00 and ALACAK 150; the B half below mirrors it.
    const QString alacak = lines.arg(QStringLiteral("0.00"), QStringLiteral("V.msg_S_0293"), id, QStringLiteral("A"));
    const QString borc = lines.arg(QStringLiteral("V.msg_S_0293"), QStringLiteral("0.00"), id, QStringLiteral("B"));
    // UNION ALL is needed here: a plain UNION would merge two movements with the same date,
    // number, text and amount into one. Sorting happens outside the union, so both sides are mixed
    // by date, then by ISLEMNO.
    return QStringLiteral("SELECT X.TARIH, 0 AS ISLEMTIPI, X.ISLEMNO AS KARTNO, X.BORC, X.ALACAK, X.ACIKLAMA AS ISLEM"
                          " FROM (%1 UNION ALL %2) X ORDER BY X.TARIH, X.ISLEMNO")
        .arg(alacak, borc);
}

} // namespace vl::server
