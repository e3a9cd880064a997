// The reference and account downloads restated for the double's SQLite,
// and the stand-ins of VEGA's own functions on a live server.

#include "VegaWorld.h"
#include "VegaWorldRuleText.h"

#include <QRegularExpression>

namespace vl::test {

namespace {

// Midnight of the world clock's day, already in SQL quotes because it is concatenated straight
// into the SELECT lists of the cash desk and card agreement answers. The text is fixed, so it has
// to move together with kNow.
const QString kToday = QStringLiteral("'2024-03-02 00:00:00'");

// VEGA's names of ledger entry kinds, as the stand-ins give them.
QString izahatText(const QString& column)
{
    return QStringLiteral("('İzahat ' || %1)").arg(column);
}

} // namespace

// Pairs patterns of the adapter's statements with SQLite queries over the same tables. A named
// group in a pattern, such as cari, comes back as the parameter :cari in its answer, so both names
// must change together. The answers spell out T-SQL's functions in SQLite's terms and mostly add
// an ORDER BY, which keeps the row order fixed for comparisons. In the detailed statement, L
// offers the values 0 and 1, and the join keeps the one that says whether an entry is shown by its
// stock lines or by itself.
void VegaWorld::addAccountRules()
{
    ErpTestServer& s = m_server;
    const QString& db = m_database;
    // The inside of a T-SQL string literal: a doubled quote counts as content, so a value like
    // A''B is captured whole and the match ends at the real closing quote.
    const QString text = QStringLiteral(R"((?:[^']|'')*)");

    // The price name is optional and must close the statement. Without it :fiyat is empty, the
    // inner SELECT finds nothing and the stock's ANABIRIM is taken, or 0 where the code has no
    // stock card. The replace turns the captured A''B back into A'B before comparing.
    s.answer(
        db,
        re(QStringLiteral(R"(AS BARKOD, 0 AS RENK, .* FROM F0012TBLMUASTOKKODU K .*?)"
                          R"((?:B\.ACIKLAMA = N'(?<fiyat>)")
           + text + QStringLiteral(")')?$")),
        QStringLiteral("SELECT IFNULL((SELECT B.IND FROM F0012TBLBIRIMLEREX B WHERE B.STOKNO = K.STOKNO"
                       " AND IFNULL(:fiyat, '') <> '' AND B.ACIKLAMA = replace(:fiyat, '''''', '''')),"
                       " IFNULL(S.ANABIRIM, 0)) AS BIRIMKARTNO, K.KOD AS BARKOD, 0 AS RENK, 0 AS DESEN, 0 AS BEDEN"
                       " FROM F0012TBLMUASTOKKODU K LEFT JOIN F0012TBLSTOKLAR S ON S.IND = K.STOKNO ORDER BY K.IND"));
    // Takes the newest rate strictly before the given day. With 20240302, a rate dated 2 March is
    // passed over and one of 1 March wins; a currency with no earlier rate gets 1. strftime brings
    // the stored date into the same yyyymmdd form, so comparing as text follows the calendar.
    s.answer(
        db, re(QStringLiteral(R"(FROM TBLDOVIZKURU K WHERE K\.DOVIZ = D\.IND AND K\.TARIH < '(?<before>\d{8})')")),
        QStringLiteral("SELECT D.IND AS ID, D.DOVIZCINSI AS SEMBOL, D.DOVIZSEMBOLU AS ACIKLAMA,"
                       " IFNULL((SELECT K.SATISFIYATI FROM TBLDOVIZKURU K WHERE K.DOVIZ = D.IND"
                       " AND strftime('%Y%m%d', K.TARIH) < :before ORDER BY K.TARIH DESC LIMIT 1), 1) AS SATISKURU,"
                       " IFNULL((SELECT K.ALISFIYATI FROM TBLDOVIZKURU K WHERE K.DOVIZ = D.IND"
                       " AND strftime('%Y%m%d', K.TARIH) < :before ORDER BY K.TARIH DESC LIMIT 1), 1) AS ALISKURU"
                       " FROM TBLDOVIZLER D ORDER BY D.IND"));
    // A bank whose STATUS is NULL is left out here, unlike in the stock totals below, where a
    // missing status counts as 1.
    s.answer(db, QStringLiteral("WHERE MUSBANKA = 0 AND STATUS = 1"),
             QStringLiteral("SELECT KOD AS BANKAKODU, ADI AS BANKAADI, YETKILI AS MUDUR, TEL AS MUDURCEPTEL, YETKILI,"
                            " TEL AS TELEFON, FAX, HESAPNO, KOD1, KOD2, KOD3, KOD4, KOD5, KOMISYON, SUBE,"
                            " IND AS KARTNO, IBAN AS IBANNO, ")
                 + kNowText
                 + QStringLiteral(" AS KAYITTARIHI, 0 AS DOVIZID, 0 AS DELETED, '' AS ADRES, '' AS ISLEMUYARISI,"
                                  " '' AS UYARIACIKLAMA FROM F0012TBLBANKALAR WHERE MUSBANKA = 0 AND STATUS = 1"
                                  " ORDER BY IND"));
    // SQLite's + would add the two names as numbers, so the answer joins them with ||.
    s.answer(db, QStringLiteral("SUBEADI + ' - ' + KASAADI AS KASAADI"),
             QStringLiteral("SELECT IND AS KARTNO, SUBEADI || ' - ' || KASAADI AS KASAADI, '' AS ACIKLAMA,"
                            " 0 AS DELETED, ")
                 + kToday + QStringLiteral(" AS KAYITTARIHI FROM F0012TBLKRDKASALAR ORDER BY IND"));
    // The left joins keep an agreement line whose header or bank is missing, with NULL in those
    // columns. The bank is reached through the header here, while the look-up in addImportRules
    // reads BANKANO from the line itself, so a test row serving both needs both keys.
    s.answer(db, QStringLiteral("FROM F0012TBLBNKKARTANLASMAHAREKET H"),
             QStringLiteral("SELECT B.IND AS BASLIKID, H.IND AS KARTNO, BN.KOD AS BANKA, B.ANLASMANO, H.KARTADI,"
                            " 0 AS DELETED, ")
                 + kToday
                 + QStringLiteral(" AS KAYITTARIHI FROM F0012TBLBNKKARTANLASMAHAREKET H"
                                  " LEFT JOIN F0012TBLBNKKARTANLASMABASLIK B ON H.BASLIKNO = B.IND"
                                  " LEFT JOIN F0012TBLBANKALAR BN ON B.BANKANO = BN.IND ORDER BY H.IND"));
    // Entries of 5 and -5 in one depot sum to 0 and give no row. The test S.IND > 99 also drops
    // entries without a stock card, since their IND is NULL.
    s.answer(db, QStringLiteral("from F0012D0003TBLDEPOENVANTER E"),
             QStringLiteral("SELECT E.STOKNO AS STOKID, E.DEPO AS DEPOID, SUM(E.ENVANTER) AS ENVANTER"
                            " FROM F0012D0003TBLDEPOENVANTER E LEFT JOIN F0012TBLSTOKLAR S ON S.IND = E.STOKNO"
                            " WHERE S.IND > 99 AND IFNULL(S.STATUS, 1) = 1 GROUP BY E.STOKNO, E.DEPO"
                            " HAVING SUM(E.ENVANTER) <> 0 ORDER BY E.STOKNO, E.DEPO"));
    // The devices' numbers of VEGA's ledger entry kinds; NULL for any other.
    s.answer(db, re(QStringLiteral(R"(dbo\.IZAHATTOSTR\(IZAHAT\) AS ISLEM, .* WHERE FIRMANO = (?<cari>-?\d+)$)")),
             QStringLiteral("SELECT TARIH, LN AS KARTNO, BORC, ALACAK, %1 AS ISLEM, CASE IZAHAT WHEN 10 THEN 167"
                            " WHEN 11 THEN 0 WHEN 12 THEN 11 WHEN 13 THEN 1 WHEN 14 THEN 12 WHEN 20 THEN 3"
                            " WHEN 21 THEN 2 WHEN 22 THEN 5 WHEN 23 THEN 4 WHEN 25 THEN 31 WHEN 26 THEN 158"
                            " WHEN 27 THEN 157 WHEN 83 THEN 20 WHEN 84 THEN 21 END AS ISLEMTIPI"
                            " FROM F0012D0003TBLCARIHAREKETLERI WHERE FIRMANO = :cari ORDER BY IND")
                 .arg(izahatText(QStringLiteral("IZAHAT"))));
    // The detailed statement, for documents without special taxes,
    // expenses, discounts or producer deductions: the entry itself, and
    // its lines at their net value with VAT.
    s.answer(db, re(QStringLiteral(R"(AS ISLEMADI, .* AND A\.FIRMANO = (?<cari>-?\d+) ORDER BY A\.SIRALAMATARIHI$)")),
             QStringLiteral("SELECT A.TARIH, %1 AS ISLEMADI, CASE WHEN ST.STOKKODU IS NULL THEN %2 ELSE '' END"
                            " AS HAREKETADI, CASE WHEN L.LINE THEN SH.EVRAKNO ELSE A.BELGENO END AS BELGENO,"
                            " CASE WHEN L.LINE THEN ST.STOKKODU ELSE '' END AS STOKKODU,"
                            " CASE WHEN L.LINE THEN ST.MALINCINSI ELSE '' END AS MALINCINSI,"
                            " CASE WHEN L.LINE THEN abs(SH.GIREN - SH.CIKAN) / BR.CARPAN ELSE 0 END AS MIKTAR,"
                            " BR.BIRIMADI, CASE WHEN L.LINE THEN SH.BIRIMMALIYET * BR.CARPAN ELSE 0 END AS BIRIMFIYATI,"
                            " CASE WHEN A.ALACAK = 0 THEN 0 WHEN L.LINE THEN round(SH.TUTAR * (SH.KDV + 100) / 100, 2)"
                            " ELSE round(A.ALACAK, 2) END AS ALACAK,"
                            " CASE WHEN A.BORC = 0 THEN 0 WHEN L.LINE THEN round(SH.TUTAR * (SH.KDV + 100) / 100, 2)"
                            " ELSE round(A.BORC, 2) END AS BORC"
                            " FROM F0012D0003TBLCARIGENELHAREKET A JOIN (SELECT 1 AS LINE UNION SELECT 0) L"
                            " ON L.LINE = (A.ISLEMIZAHAT NOT IN (1, 2, 3, 4, 5, 6, 9, 10, 11, 13))"
                            " JOIN F0012TBLCARI C ON C.IND = A.FIRMANO"
                            " LEFT JOIN F0012D0003TBLSTOKHAREKETLERI SH ON SH.BELGENO = A.BELGEIND"
                            " AND SH.FIRMANO = C.IND AND SH.IZAHAT = A.BELGEIZAHAT"
                            " LEFT JOIN F0012TBLSTOKLAR ST ON ST.IND = SH.STOKNO"
                            " LEFT JOIN F0012TBLBIRIMLEREX BR ON BR.IND = SH.BIRIMEX"
                            " WHERE (L.LINE = 0 OR SH.STOKTIPI NOT IN (12, 7, 9))"
                            " AND A.BELGEIZAHAT NOT IN (15, 16, 17, 18, 19, 57) AND C.IND >= 100"
                            " AND C.FIRMATIPI NOT IN (11, 12) AND A.FIRMANO = :cari ORDER BY A.SIRALAMATARIHI, SH.IND")
                 .arg(izahatText(QStringLiteral("A.BELGEIZAHAT")), izahatText(QStringLiteral("A.ISLEMIZAHAT"))));
    // One pattern and answer serve sales and purchase invoice lines, as both tables are read by
    // the same columns. The document key must end the statement.
    for (const char* lines : {"TBLSATFATHAREKET", "TBLALFATHAREKET"})
        s.answer(db,
                 re(QStringLiteral(R"(AS ISKONTO4 FROM F0012D0003%1 WHERE EVRAKNO = (?<id>-?\d+)$)")
                        .arg(QLatin1String(lines))),
                 QStringLiteral("SELECT STOKKODU, MALINCINSI AS CINSI, MIKTAR AS MIKTARI, BIRIM AS BIRIMADI, FIYATI,"
                                " GERCEKTOPLAM AS TUTARI, ISK1 AS ISKONTO1, ISK2 AS ISKONTO2, ISK3 AS ISKONTO3,"
                                " ISK4 AS ISKONTO4 FROM F0012D0003%1 WHERE EVRAKNO = :id ORDER BY IND")
                     .arg(QLatin1String(lines)));
    // Cancelled and returned invoices are left out, and a NULL flag counts as not set. An invoice
    // that came through addImportRules gives no row by itself, because that rule writes just the
    // header and this join needs lines.
    s.answer(db, re(QStringLiteral(R"(AND B\.FIRMANO = (?<cari>-?\d+) AND H\.BIRIMEX = (?<birim>-?\d+)$)")),
             QStringLiteral("SELECT B.TARIH, B.BELGENO, H.MIKTAR AS MIKTARI, H.FIYATI FROM F0012D0003TBLSATFATBASLIK B"
                            " JOIN F0012D0003TBLSATFATHAREKET H ON H.EVRAKNO = B.IND WHERE IFNULL(B.IPTAL, 0) = 0"
                            " AND IFNULL(B.IADE, 0) = 0 AND B.FIRMANO = :cari AND H.BIRIMEX = :birim ORDER BY H.IND"));
    // The statement writes the day as 02.03.2024 while the double stores text starting 2024-03-02,
    // so the three parts are put back in that order and compared with the first ten characters.
    s.answer(db,
             re(QStringLiteral(R"(WHERE TARIH = '(?<d>\d\d)\.(?<m>\d\d)\.(?<y>\d{4})' AND DEPO = (?<depo>-?\d+))"
                               R"( AND PERSONEL = (?<p>-?\d+) GROUP BY)")),
             QStringLiteral("SELECT BIRIMEX AS BIRIMID, STOKNO AS STOKID, SUM(MIKTAR) AS MIKTAR"
                            " FROM F0012D0003TBLSATFATHAREKET WHERE substr(TARIH, 1, 10) = :y || '-' || :m || '-' || :d"
                            " AND DEPO = :depo AND PERSONEL = :p GROUP BY BIRIMEX, STOKNO ORDER BY BIRIMEX"));
}

// T-SQL wants CREATE FUNCTION alone in its batch, hence one exec for each. A second run on the
// same database would fail, as the names would be taken.
void VegaWorld::createLiveStandIns()
{
    // Must give the same text as izahatText. The CAST is needed because + with an INT would try to
    // turn the text into a number.
    exec(QStringLiteral("CREATE FUNCTION dbo.IZAHATTOSTR(@I INT) RETURNS NVARCHAR(50) AS"
                        " BEGIN RETURN N'İzahat ' + CAST(@I AS NVARCHAR(10)) END"));
    // Same wording as IZAHATTOSTR, since the double uses izahatText for both the document's kind
    // and the entry's kind.
    exec(QStringLiteral("CREATE FUNCTION dbo.ISLEMIZAHATTOSTR(@I INT) RETURNS NVARCHAR(50) AS"
                        " BEGIN RETURN N'İzahat ' + CAST(@I AS NVARCHAR(10)) END"));
    // Rounds to two decimals, as the double's detailed statement does: 12.346 becomes 12.35.
    exec(QStringLiteral("CREATE FUNCTION dbo.ROUNDYTL(@V FLOAT) RETURNS FLOAT AS BEGIN RETURN ROUND(@V, 2) END"));
}

} // namespace vl::test
