// What the Mikro adapter's T-SQL answers, restated for the double's SQLite.

#include "MikroWorld.h"

#include "mikro/MikroSchema.h"

#include "adapters/base/RecordColumns.h"
#include "records/RecordLayouts.h"

namespace vl::test {

namespace {

using vl::server::recordColumnsOf;

// Named groups in a pattern supply the parameters of the same name in the SQLite text:
// (?<after>...) fills :after. By default a dot does not match a line break, so a pattern with .*
// matches only where that stretch of the statement stays on one line.
QRegularExpression re(const char* pattern)
{
    return QRegularExpression(QString::fromLatin1(pattern));
}

// The world's clock as the double stores date-times.
const QString kNowText = QStringLiteral("'2024-03-03 14:05:09'");

// The highest all-digit number after the salesperson's prefix among the
// series of one kind of CARI_HESAP_HAREKETLERI rows, compared without
// regard to case.
QString sqliteCounter(const char* kind)
{
    // With BELGEBASLIK "VL" and the series "VL9", "vl12" and "VL7A", the tails from the third
    // character are "9", "12" and "7A". GLOB throws out "7A" for its letter, and the cast makes 12
    // beat 9, which a text comparison would not. At least one and at most nine digits are
    // accepted, which keeps the number within 32 bits. No match gives 0, and so does a salesperson
    // without a helper row, as every comparison with a NULL prefix fails. The enclosing query must
    // supply the alias H.
    return QStringLiteral("IFNULL((SELECT MAX(CAST(substr(C.cha_evrakno_seri, length(H.BELGEBASLIK) + 1) AS INTEGER))"
                          " FROM CARI_HESAP_HAREKETLERI C WHERE %1"
                          " AND upper(substr(C.cha_evrakno_seri, 1, length(H.BELGEBASLIK))) = upper(H.BELGEBASLIK)"
                          " AND length(C.cha_evrakno_seri) > length(H.BELGEBASLIK)"
                          " AND length(C.cha_evrakno_seri) - length(H.BELGEBASLIK) <= 9"
                          " AND substr(C.cha_evrakno_seri, length(H.BELGEBASLIK) + 1) NOT GLOB '*[^0-9]*'), 0)")
        .arg(QLatin1String(kind));
}

} // namespace

// Answers what the adapter asks and changes while it connects. The ALTER TABLE and CREATE VIEW
// rules really alter the SQLite database, so a probe sent after them sees the new column or view,
// and a second start finds the schema complete.
void MikroWorld::addSchemaRules()
{
    ErpTestServer& s = m_server;
    const QString d = m_database;
    s.answer(d, re("INFORMATION_SCHEMA\\.TABLES WHERE TABLE_NAME = N'(?<t>\\w+)'"),
             QStringLiteral("SELECT (SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = :t) AS TABLO,"
                            " (SELECT COUNT(*) FROM pragma_table_info(:t) WHERE name = 'VLID') AS VLID"));
    // The match stops after the column name, so whatever type the adapter asks for, SQLite gets a
    // plain INTEGER column. Rows already in the table then hold NULL in it until a test fills
    // them.
    for (const QString& table : kKeyedTables)
        s.answer(d, QStringLiteral("ALTER TABLE %1 ADD VLID ").arg(table),
                 QStringLiteral("ALTER TABLE %1 ADD VLID INTEGER").arg(table));
    // The adapter's own probe text is the key, so the rule follows if that text changes.
    s.answer(d, vl::server::MikroSchema::viewProbe(),
             QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'VLBIRIMVIEW'"));
    // The adapter's own view, in the words SQLite knows.
    QString view = vl::server::MikroSchema::createView();
    // SQLite has no such index hint, no two-argument ISNULL and no TOP. Dropping TOP 1 without
    // adding a LIMIT works inside a scalar subquery, where SQLite takes the first row anyway. The
    // calls edit the string in place, so the result of the chain is not assigned.
    view.remove(QStringLiteral(" WITH(INDEX=NDX_STOKLAR_21)"))
        .replace(QStringLiteral("ISNULL("), QStringLiteral("IFNULL("))
        .replace(QStringLiteral("SELECT TOP 1 "), QStringLiteral("SELECT "));
    s.answer(d, QStringLiteral("CREATE VIEW VLBIRIMVIEW AS"), view);
}

// Each rule recognises one download by a piece of its T-SQL and answers with a SQLite query over
// the test tables. recordColumnsOf turns the pairs of record field and SQL expression into the
// column list for that record type, so the expressions must use the aliases of the query they are
// put into.
void MikroWorld::addDownloadRules()
{
    ErpTestServer& s = m_server;
    const QString d = m_database;
    // This statement means the same in SQLite, so it is recognised by its beginning and run
    // unchanged.
    s.runAsIs(d, QStringLiteral("SELECT (SELECT COUNT(*) FROM CARI_HESAPLAR) AS CARI"));

    // UNION ALL keeps duplicates: a VLID present in both tables gives two rows. The helper is
    // joined through MIN(ID), so a salesperson with several helper rows still appears once, and
    // one with none keeps his row with NULL for the H columns and 0 for both counters.
    s.answer(
        d, QStringLiteral("FROM CARI_PERSONEL_TANIMLARI UNION ALL SELECT VLID, per_adi, per_soyadi"),
        QStringLiteral("SELECT %1 FROM (SELECT VLID AS KARTNO, cari_per_adi AS AD, cari_per_soyadi AS SOYAD FROM"
                       " CARI_PERSONEL_TANIMLARI UNION ALL SELECT VLID, per_adi, per_soyadi FROM PERSONELLER) P"
                       " LEFT JOIN TBLPERSONELHELPER H ON H.ID = (SELECT MIN(ID) FROM TBLPERSONELHELPER"
                       " WHERE PERSONEL = P.KARTNO) ORDER BY P.KARTNO")
            .arg(recordColumnsOf<vl::records::TPersonelRecord>({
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
                {"FATURANO", sqliteCounter("C.cha_fileid = 63 AND C.cha_tip = 0 AND C.cha_cinsi = 6")},
                {"THSILATNO", sqliteCounter("C.cha_fileid = 51 AND C.cha_tip = 1 AND C.cha_cinsi IN (0, 1, 2, 19)")},
                {"UYRUGU", QStringLiteral("'TC'")},
                {"DINI", QStringLiteral("'İSLAM'")},
                {"ASKERLIKYAPTI", QStringLiteral("1")},
                {"AKTIF", QStringLiteral("1")},
                {"FIATGRUBU", QStringLiteral("1")},
                {"ISEGIRISTARIHI", kNowText},
                {"ISTENCIKISTARIHI", kNowText},
                {"DOGUMTARIHI", kNowText},
                {"VERTARIH", kNowText},
                {"KAYITTARIHI", kNowText},
            })));

    // KARTNO is the key VLID while KOD is Mikro's own depot number, and they differ: the depot
    // prepareImports inserts with VLID 1 has dep_no 3.
    s.answer(d, QStringLiteral("FROM DEPOLAR D ORDER BY D.VLID"),
             QStringLiteral("SELECT %1 FROM DEPOLAR D ORDER BY D.VLID")
                 .arg(recordColumnsOf<vl::records::TDepoRecord>({
                     {"KARTNO", QStringLiteral("D.VLID")},
                     {"KOD", QStringLiteral("D.dep_no")},
                     {"ACIKLAMA", QStringLiteral("D.dep_adi")},
                     {"DELETED", QStringLiteral("0")},
                     {"KAYITTARIHI", kNowText},
                 })));

    // The start is exclusive and the order is by the same column, so pages neither overlap nor
    // skip: after 250 the next card is 251 or higher, and -1 lets a card numbered 0 through. Stock
    // of 12 gives GIREN 12 and CIKAN 0; stock of -4 gives GIREN 0 and CIKAN -4. A card without
    // stock rows has a NULL sum, which is not above 0, so GIREN is 0 and CIKAN NULL. Tax code 4
    // becomes 18, and a code outside 1 to 5 becomes 0.
    s.answer(d,
             re("^SELECT TOP (?<top>\\d+) .* FROM STOKLAR S CROSS APPLY .* WHERE S\\.sto_plu_no > (?<after>-?\\d+) "),
             QStringLiteral("SELECT %1 FROM STOKLAR S LEFT JOIN (SELECT kod, SUM(miktar) AS ENVANTER FROM VLT_MIKTAR"
                            " GROUP BY kod) E ON E.kod = S.sto_kod WHERE S.sto_plu_no > :after"
                            " ORDER BY S.sto_plu_no LIMIT :top")
                 .arg(recordColumnsOf<vl::records::TStokRecord>({
                     {"KARTNO", QStringLiteral("S.sto_plu_no")},
                     {"ANABIRIM", QStringLiteral("S.sto_plu_no")},
                     {"STOKKODU", QStringLiteral("S.sto_kod")},
                     {"CINSI", QStringLiteral("S.sto_isim")},
                     {"KOD1", QStringLiteral("S.sto_anagrup_kod")},
                     {"GRUPADI", QStringLiteral("S.sto_anagrup_kod")},
                     {"KDV",
                      QStringLiteral("CASE S.sto_toptan_vergi WHEN 1 THEN 0 WHEN 2 THEN 1 WHEN 3 THEN 8"
                                     " WHEN 4 THEN 18 WHEN 5 THEN 26 ELSE 0 END")},
                     {"GIREN", QStringLiteral("CASE WHEN E.ENVANTER > 0 THEN E.ENVANTER ELSE 0 END")},
                     {"CIKAN", QStringLiteral("CASE WHEN E.ENVANTER > 0 THEN 0 ELSE E.ENVANTER END")},
                     {"STOKTIPI", QStringLiteral("2")},
                     {"SATF1DTARIH", kNowText},
                     {"SATF2DTARIH", kNowText},
                     {"SATF3DTARIH", kNowText},
                     {"SATF4DTARIH", kNowText},
                     {"KAYITTARIHI", kNowText},
                     {"ETKENMADDE", QStringLiteral("' '")},
                 })));

    // The CAST matters because the captured number arrives as text. A view column built from an
    // expression has no type affinity, and SQLite sorts every number below every text, so a KARTNO
    // of 90 would not count as above '80'. There is no LIMIT: a later call gets all units past the
    // given key. Units with a NULL or empty name are left out.
    s.answer(
        d, re("FROM VLBIRIMVIEW B WHERE B\\.KARTNO > (?<after>-?\\d+) AND"),
        QStringLiteral(
            "SELECT %1 FROM VLBIRIMVIEW B WHERE B.KARTNO > CAST(:after AS INTEGER) AND IFNULL(B.BIRIMADI, '') <> ''"
            " ORDER BY B.KARTNO")
            .arg(recordColumnsOf<vl::records::TStokBirimRecord>({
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
                {"KAYITTARIHI", kNowText},
            })));

    // Joining the address with the lowest rowid keeps one row per customer even when several
    // addresses exist. ADRES puts two spaces between cadde and sokak, then a carriage return, the
    // postcode, a space and the district; if one part is NULL the whole text is NULL. RISKLIMITI
    // takes only the entry with ct_Aciklama_no 1 and falls back to 0 without one.
    s.answer(d,
             re("^SELECT TOP (?<top>\\d+) .* FROM CARI_HESAPLAR CARD OUTER APPLY .* WHERE CARD\\.VLID >"
                " (?<after>-?\\d+) "),
             QStringLiteral("SELECT %1 FROM CARI_HESAPLAR CARD LEFT JOIN CARI_HESAP_ADRESLERI A ON A.rowid ="
                            " (SELECT MIN(rowid) FROM CARI_HESAP_ADRESLERI WHERE adr_cari_kod = CARD.cari_kod)"
                            " WHERE CARD.VLID > :after ORDER BY CARD.VLID LIMIT :top")
                 .arg(recordColumnsOf<vl::records::TCariRecord>({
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
                      QStringLiteral("A.adr_cadde || ' ' || ' ' || A.adr_sokak || char(13) ||"
                                     " A.adr_posta_kodu || ' ' || A.adr_ilce")},
                     {"SEHIR", QStringLiteral("A.adr_il")},
                     {"ILCE", QStringLiteral("A.adr_ilce")},
                     {"POSTAKODU", QStringLiteral("A.adr_posta_kodu")},
                     {"TELEFON1", QStringLiteral("A.adr_tel_no1")},
                     {"TELEFON2", QStringLiteral("A.adr_tel_no2")},
                     {"RISKLIMITI",
                      QStringLiteral("IFNULL((SELECT T.ct_tutari FROM CARI_HESAP_TEMINATLARI T"
                                     " WHERE T.ct_carikodu = CARD.cari_kod AND T.ct_Aciklama_no = 1),"
                                     " 0)")},
                     {"FIRMATIPI", QStringLiteral("2")},
                     {"FIYATGRUBU", QStringLiteral("1")},
                     {"KAYITTARIHI", kNowText},
                 })));

    s.answer(d, QStringLiteral("FROM KASALAR K ORDER BY K.VLID"),
             QStringLiteral("SELECT %1 FROM KASALAR K ORDER BY K.VLID")
                 .arg(recordColumnsOf<vl::records::TKasaRecord>({
                     {"KARTNO", QStringLiteral("K.VLID")},
                     {"KASAADI", QStringLiteral("K.kas_isim")},
                     {"ACIKLAMA", QStringLiteral("K.kas_kod")},
                     {"DELETED", QStringLiteral("0")},
                     {"KAYITTARIHI", kNowText},
                 })));

    // The bank name is ban_ismi and ban_sube with a space between, so a NULL branch makes the
    // whole BANKAADI NULL.
    s.answer(d, QStringLiteral("FROM BANKALAR B ORDER BY B.VLID"),
             QStringLiteral("SELECT %1 FROM BANKALAR B ORDER BY B.VLID")
                 .arg(recordColumnsOf<vl::records::TBankaRecord>({
                     {"KARTNO", QStringLiteral("B.VLID")},
                     {"BANKAKODU", QStringLiteral("B.ban_kod")},
                     {"BANKAADI", QStringLiteral("B.ban_ismi || ' ' || B.ban_sube")},
                     {"SUBE", QStringLiteral("B.ban_sube")},
                     {"DOVIZID", QStringLiteral("0")},
                     {"KOMISYON", QStringLiteral("0")},
                     {"DELETED", QStringLiteral("0")},
                     {"KAYITTARIHI", kNowText},
                 })));

    // The left joins keep a stock row whose depot number or stock code matches nothing, with NULL
    // as its DEPOID or STOKID. The arguments of the call are ignored, as in the live server's
    // function.
    s.answer(d, QStringLiteral("FROM dbo.StokEnvanterYonetimi("),
             QStringLiteral("SELECT Y.miktar AS ENVANTER, D.VLID AS DEPOID, S.sto_plu_no AS STOKID FROM VLT_ENVANTER Y"
                            " LEFT OUTER JOIN DEPOLAR D ON D.dep_no = Y.depo"
                            " LEFT OUTER JOIN STOKLAR S ON S.sto_kod = Y.kod"));

    // The first two markers choose which side carries the amount. In '%3%' only %3 is a marker and
    // the last percent sign stays as the wildcard, so the third argument "A" gives LIKE 'A%', a
    // match on the first letter.
    const QString lines = QStringLiteral("SELECT V.msg_S_0089 AS TARIH, V.msg_S_0555 AS ACIKLAMA,"
                                         " V.msg_S_0157 AS ISLEMNO, %1 AS BORC, %2 AS ALACAK"
                                         " FROM CARI_HESAP_HAREKETLERI_CHOOSE_20 V"
                                         " WHERE V.msg_S_0200 = (SELECT cari_kod FROM CARI_HESAPLAR WHERE VLID = :cari)"
                                         " AND V.msg_S_0077 LIKE '%3%'");
    // The two halves split the rows by type: 100 on a row starting with A comes out as BORC 0.00
    // and ALACAK 100, on one starting with B the other way round, and other types drop out. The
    // customer's VLID is captured once and used in both halves; an unknown one makes the subquery
    // NULL and the statement empty. Rows of the same date are put in order by their number.
    s.answer(d, re("FROM CARI_HESAP_HAREKETLERI_CHOOSE_20 V WHERE .* WHERE VLID = (?<cari>-?\\d+)\\)"),
             QStringLiteral("SELECT X.TARIH, 0 AS ISLEMTIPI, X.ISLEMNO AS KARTNO, X.BORC, X.ALACAK, X.ACIKLAMA AS ISLEM"
                            " FROM (%1 UNION ALL %2) X ORDER BY X.TARIH, X.ISLEMNO")
                 .arg(lines.arg(QStringLiteral("0.00"), QStringLiteral("V.msg_S_0293"), QStringLiteral("A")),
                      lines.arg(QStringLiteral("V.msg_S_0293"), QStringLiteral("0.00"), QStringLiteral("B"))));
}

} // namespace vl::test
