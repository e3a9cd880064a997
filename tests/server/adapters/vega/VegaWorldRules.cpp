// What the adapter's T-SQL means, restated for the double's SQLite: each
// rule reads the tables the way the VEGA statement means them, so a
// download's edge cases show in the records. On a live
// server the real statements run instead.

#include "VegaWorld.h"
#include "VegaWorldRuleText.h"

#include "records/RecordLayouts.h"

#include <QRegularExpression>
#include <QStringList>

#include <set>
#include <string>

namespace vl::test {

namespace {

// Constants for every field of the salesperson record the query does not take from VEGA.
QString personelConstants(const std::set<std::string>& fromVega)
{
    QStringList out;
    // Walking the record's own field list gives a field added to TPersonelRecord a column without
    // a change here.
    for (const vl::records::FieldDesc& f : vl::records::RecordTraits<vl::records::TPersonelRecord>::fields) {
        const std::string name(f.name);
        // A name in fromVega is selected by the query itself; a constant for it as well would put
        // the same column into the result twice.
        if (f.type == vl::records::FieldType::Reserved || fromVega.count(name))
            continue;
        const QString column = QString::fromStdString(name);
        // The value starts as 0 and is replaced by name first and by type second, so a named
        // column keeps its own constant whatever its type. A date field without a name here gets
        // the world's clock, a text field an empty text, and what is left stays 0.
        QString value = QStringLiteral("0");
        if (column == QLatin1String("UYRUGU"))
            value = QStringLiteral("'TC'");
        else if (column == QLatin1String("DINI"))
            value = QStringLiteral("'İSLAM'");
        else if (column == QLatin1String("ASKERLIKYAPTI") || column == QLatin1String("AKTIF")
                 || column == QLatin1String("FIATGRUBU"))
            value = QStringLiteral("1");
        else if (f.type == vl::records::FieldType::DateTime)
            value = kNowText;
        else if (f.type == vl::records::FieldType::Text255 || f.type == vl::records::FieldType::Text64)
            value = QStringLiteral("''");
        out << value + QStringLiteral(" AS ") + column;
    }
    return out.join(QStringLiteral(", "));
}

// The largest number after the salesperson's prefix that is all digits and
// fits an INT, among the numbers of a header table; NULL without one.
QString lastNumber(const char* table)
{
    // With the prefix AB, the number AB000123 leaves 000123, which is six digits and counts as
    // 123, while AB12X is dropped by the GLOB. Nine digits at most keep the value below the INT
    // limit of 2147483647, so a ten-digit rest is left out even where it would fit. PH is the
    // alias of the outer query, which has to join the helper table under that name.
    return QStringLiteral("(SELECT MAX(CAST(substr(B.BELGENO, length(PH.BELGEBASLIK) + 1) AS INTEGER))"
                          " FROM F0012D0003%1 B WHERE PH.BELGEBASLIK IS NOT NULL"
                          " AND substr(B.BELGENO, 1, length(PH.BELGEBASLIK)) = PH.BELGEBASLIK"
                          " AND length(B.BELGENO) > length(PH.BELGEBASLIK)"
                          " AND length(B.BELGENO) - length(PH.BELGEBASLIK) <= 9"
                          " AND substr(B.BELGENO, length(PH.BELGEBASLIK) + 1) NOT GLOB '*[^0-9]*')")
        .arg(QLatin1String(table));
}

} // namespace

// Each rule pairs a pattern for a statement of the adapter with the SQLite query that answers it.
// The named groups of the pattern are the parameters of the answer, so (?<kod>...) comes back as
// :kod, and renaming one means renaming both. The table names are fixed to firm F0012 and period
// D0003, so a world with other numbers would not be matched by most of these rules.
void VegaWorld::addDoubleRules()
{
    ErpTestServer& s = m_server;
    const QString& db = m_database;
    // The firm's code is captured as it stands between the quotes, so O''K still has both quotes,
    // and undoubled() makes O'K of it before it is compared with the stored text.
    s.answer(db,
             re(QStringLiteral("^SELECT TBLFIRMA\\.IND AS FIRMA, TBLDONEM\\.IND AS DONEM FROM TBLFIRMA .* WHERE"
                               " TBLFIRMA\\.KOD = N'(?<kod>")
                + kText
                + QStringLiteral(")' AND TBLDONEM\\.FIND = TBLFIRMA\\.IND AND TBLDONEM\\.DONEM = (?<donem>-?\\d+)$")),
             QStringLiteral("SELECT F.IND AS FIRMA, D.IND AS DONEM FROM TBLFIRMA F JOIN TBLDONEM D ON D.FIND = F.IND"
                            " WHERE F.KOD = ")
                 + undoubled("kod") + QStringLiteral(" AND D.DONEM = :donem"));
    // An unknown table gives no rows here, just as OBJECT_ID gives NULL and sys.columns no rows on
    // SQL Server.
    s.answer(db, re(QStringLiteral(R"(^SELECT name FROM sys\.columns WHERE object_id = OBJECT_ID\(N'(?<t>\w+)'\)$)")),
             QStringLiteral("SELECT name FROM pragma_table_info(:t)"));
    // The look-up in a module's header table: live, customer, amount to
    // two decimals and the record time's minute.
    for (const char* stem : {"SATFAT", "ALFAT", "SATIRS", "ALIRS", "ALSIP", "VERSIP", "STKCIK", "CARGIR", "DEPOHAR"}) {
        // A table name cannot be a bound parameter, so each module gets a rule of its own with the
        // name written into both the pattern and the answer.
        const QString table = QStringLiteral("F0012D0003TBL%1BASLIK").arg(QLatin1String(stem));
        // The time '02.03.2024 14:05' is taken apart and put together as '2024-03-02 14:05', which
        // is compared with the first 16 characters of CREDATE, so the seconds do not count. The
        // IADE condition is optional in the pattern; without it :iade is empty and the OR switches
        // the test off. The CASTs matter because IFNULL() has no column affinity, and SQLite finds
        // the text '5' unequal to the number 5.
        s.answer(db,
                 re(QStringLiteral(R"(Set @T = '(?<d>\d\d)\.(?<m>\d\d)\.(?<y>\d{4}) (?<hm>\d\d:\d\d)'\r\n)"
                                   R"(SELECT COUNT\(\*\) FROM )")
                    + table
                    + QStringLiteral(R"( WHERE ISNULL\(IPTAL, 0\) = 0(?: AND ISNULL\(IADE, 0\) = (?<iade>\d))?)"
                                     R"( AND ISNULL\(FIRMANO, 0\) = (?<cari>-?\d+) AND ROUND\(TUTAR, 2\) =)"
                                     R"( ROUND\((?<tutar>-?[\d.]+), 2\))")),
                 QStringLiteral("SELECT COUNT(*) FROM ") + table
                     + QStringLiteral(" WHERE IFNULL(IPTAL, 0) = 0 AND (IFNULL(:iade, '') = ''"
                                      " OR IFNULL(IADE, 0) = CAST(:iade AS INTEGER))"
                                      " AND IFNULL(FIRMANO, 0) = CAST(:cari AS INTEGER)"
                                      " AND round(TUTAR, 2) = round(:tutar, 2)"
                                      " AND substr(CREDATE, 1, 16) = :y || '-' || :m || '-' || :d || ' ' || :hm"));
    }
    addDownloadRules();
    addAccountRules();
    addImportRules();
}

// The paged card downloads share one scheme: the statement names the last key already delivered
// and a page size, and the answer gives the next rows above that key in key order. The ORDER BY
// has to stay on the same column as the :after test, or a following page would skip or repeat
// rows.
void VegaWorld::addDownloadRules()
{
    ErpTestServer& s = m_server;
    const QString& db = m_database;
    // The common end of the paged statements, from the closing bracket of the inner query on. The
    // leading .* also runs over line breaks, since re() lets the dot match them, and the $ refuses
    // a statement with anything after the ORDER BY.
    const QString page = QStringLiteral(R"(.* \) AS A WHERE A\.KARTNO > (?<after>-?\d+) ORDER BY (?:A\.)?KARTNO$)");

    // BAKIYE is summed from the period's movements, debit less credit: 100 and 40 against 30 give
    // 110, and a customer without movements gets 0. The balance on the card goes out separately as
    // TLBAKIYE. An empty tax number falls back to TCKIMLIKNO, a price group below 1 becomes 1, and
    // a NULL STATUS counts as active.
    s.answer(db, re(QStringLiteral(R"(^Select TOP (?<top>\d+) \* FROM\( SELECT .* FROM F0012TBLCARI D )") + page),
             QStringLiteral(
                 "SELECT D.IND AS KARTNO, IFNULL((SELECT SUM(BORC - ALACAK) FROM F0012D0003TBLCARIHAREKETLERI"
                 " WHERE FIRMANO = D.IND), 0) AS BAKIYE, D.BAKIYE AS TLBAKIYE, D.FIRMAKODU, D.FIRMAADI,"
                 " D.UNVAN AS FIRMAUNVANI, D.YETKILI, D.VERGIDAIRESI,"
                 " CASE WHEN IFNULL(D.VERGINO, '') = '' THEN C.TCKIMLIKNO ELSE D.VERGINO END AS VERGINO,"
                 " D.KOD1, D.KOD2, D.KOD3, D.KOD4, D.KOD5, D.EMAIL, D.URL, D.TELEFON1, D.TELEFON2, D.TELEFON3,"
                 " D.FAKS, IFNULL(D.ADRESFATURA, '') AS ADRES, IFNULL(D.RISKLIMITI, 0) AS RISKLIMITI,"
                 " IFNULL(D.ISKONTO, 0) AS SATISISKONTO, IFNULL(D.GECIKMEFAIZI, 0) AS VADEFARKI,"
                 " D.OPSIYON AS OPSIYONGUN,"
                 " CASE WHEN IFNULL(D.ZIMFIYAT, 0) < 1 THEN 1 ELSE D.ZIMFIYAT END AS FIYATGRUBU,"
                 " D.EFATURAKULLANICISI AS EFATURACARI, D.KAYITTARIHI, 2 AS FIRMATIPI, 0 AS DELETED, 0 AS DOVIZID,"
                 " 0 AS SATISYAPILMASIN, 0 AS ANAHESAP, 0 AS ALISISKONTO, '' AS SEHIR, '' AS GRUPADI, '' AS ILCE,"
                 " '' AS BARKOD, '' AS ULKE, '' AS POSTAKODU"
                 " FROM F0012TBLCARI D LEFT JOIN F0012TBLKREMUSCUZDAN C ON C.MUSTERINO = D.IND"
                 " WHERE D.IND > 99 AND IFNULL(D.STATUS, 1) = 1 AND D.FIRMAKODU IS NOT NULL"
                 " AND IFNULL(D.DELETED, 0) = 0 AND D.IND > :after ORDER BY D.IND LIMIT :top"));

    // The stock is summed over the warehouses and multiplied by the CARPAN of the card's main
    // unit: 3 and 4 with CARPAN 2 give 14, so GIREN is 14 and CIKAN 0. A total of -5 gives GIREN 0
    // and CIKAN -5, with the sign kept. The outer SELECT over X is needed because ENVANTER is an
    // alias and cannot be used beside its own definition. Without a main unit the stock is NULL,
    // and so is CIKAN.
    s.answer(
        db,
        re(QStringLiteral(R"(^Select TOP (?<top>\d+) A\.\*, CASE .* FROM\( SELECT .* FROM F0012TBLSTOKLAR S )") + page),
        QStringLiteral(
            "SELECT X.*, CASE WHEN X.ENVANTER > 0 THEN X.ENVANTER ELSE 0 END AS GIREN,"
            " CASE WHEN X.ENVANTER > 0 THEN 0 ELSE X.ENVANTER END AS CIKAN FROM ("
            "SELECT S.IND AS KARTNO, S.MALINCINSI AS CINSI, S.STOKKODU, S.KOD1, S.KOD2, S.KOD3, S.KOD4, S.KOD5,"
            " S.STOKTIPI, S.ANABIRIM, S.ALISFIYATI AS MALIYET, K.KDV, B.FIYATDEGISMETARIHI1 AS SATF1DTARIH,"
            " B.FIYATDEGISMETARIHI2 AS SATF2DTARIH, B.FIYATDEGISMETARIHI3 AS SATF3DTARIH,"
            " B.FIYATDEGISMETARIHI3 AS SATF4DTARIH,"
            " IFNULL((SELECT SUM(IFNULL(E.ENVANTER, 0)) FROM F0012D0003TBLDEPOENVANTER E WHERE E.STOKNO = S.IND),"
            " 0) * B.CARPAN AS ENVANTER, ")
            + kNowText
            + QStringLiteral(
                " AS KAYITTARIHI, 0 AS OTVYUZDE, 0 AS IKRAM, 0 AS DELETED, 0 AS KDVDAHIL, '' AS ETKENMADDE,"
                " '' AS GRUPADI FROM F0012TBLSTOKLAR S LEFT JOIN F0012TBLKDVGRUPLARI K ON K.IND = S.KDVGRUBU"
                " LEFT JOIN F0012TBLBIRIMLEREX B ON B.IND = S.ANABIRIM"
                " WHERE S.IND > 99 AND IFNULL(S.STATUS, 1) = 1 AND S.IND > :after ORDER BY S.IND LIMIT :top) X"));

    // Takes the tax out of a price that includes it: 118 at a KDV of 18 gives 118 / 1.18 = 100.
    // Writing 100.0 forces a real division where whole numbers would lose the fraction. A missing
    // rate counts as 0, and a NULL KDVDAHIL takes the ELSE branch, as if the tax were included.
    const auto net = [](const char* price) {
        return QStringLiteral("round(CASE WHEN B.KDVDAHIL = 0 THEN B.%1 ELSE B.%1 / ((100.0 + IFNULL(K.KDV, 0)) / 100)"
                              " END, 4)")
            .arg(QLatin1String(price));
    };
    // The symbol is an SQL expression and not a text, so B.PB1 is read for each row. An unknown or
    // NULL symbol gives currency 0.
    const auto currency = [](const QString& symbol) {
        return QStringLiteral("IFNULL((SELECT IND FROM TBLDOVIZLER WHERE DOVIZSEMBOLU = %1), 0)").arg(symbol);
    };
    // One rule serves the statement with and without a discount and with and without a price name.
    // The captured isk tells whether S.ISK or 0 is selected, and without a captured fiyat the
    // condition on ACIKLAMA is switched off. ALISFIYATI1 is the card's price times the unit's
    // CARPAN, so 7.5 with CARPAN 12 gives 90, while the other three keep 7.5. The limit on S.IND
    // also drops units without a stock card, since their S.IND is NULL. The nine arguments of
    // arg() follow the numbers in the text, and %3 and %8 are used more than once.
    s.answer(db,
             re(QStringLiteral(R"(^Select TOP (?<top>\d+) A\.\*, ROUND.* (?<isk>S\.ISK|0) AS SATISINDIRIM,.*)"
                               R"( FROM F0012TBLBIRIMLEREX B .*WHERE B\.IND > 99 AND ISNULL\(S\.STATUS, 1\) = 1)"
                               R"( AND S\.IND > 99(?: AND B\.ACIKLAMA = N'(?<fiyat>)")
                + kText + QStringLiteral(")')?") + page),
             QStringLiteral("SELECT B.IND AS KARTNO, B.IND AS EXTERNALDBIND, B.STOKNO AS STOKID, B.BARCODE AS BARKOD,"
                            " B.BIRIMADI, B.CARPAN, B.EN, B.BOY, B.YUKSEKLIK, %1 AS SATISFIYATI1, %2 AS SATISFIYATI2,"
                            " %3 AS SATISFIYATI3, %3 AS SATISFIYATI4, %4 AS SATISFIYATIPB1, %5 AS SATISFIYATIPB2,"
                            " %6 AS SATISFIYATIPB3, %7 AS SATISFIYATIPB4, S.ALISFIYATI * B.CARPAN AS ALISFIYATI1,"
                            " S.ALISFIYATI AS ALISFIYATI2, S.ALISFIYATI AS ALISFIYATI3, S.ALISFIYATI AS ALISFIYATI4,"
                            " %8 AS ALISFIYATIPB1, %8 AS ALISFIYATIPB2, %8 AS ALISFIYATIPB3, %8 AS ALISFIYATIPB4,"
                            " CASE WHEN :isk = 'S.ISK' THEN S.ISK ELSE 0 END AS SATISINDIRIM, 0 AS PLUNO,"
                            " 0 AS MINUMUMFIYAT, 0 AS MINUMUMFIYATPB, 0 AS MAXIMUMFIYAT, 0 AS MAXIMUMFIYATPB, %9 AS"
                            " KAYITTARIHI FROM F0012TBLBIRIMLEREX B LEFT JOIN F0012TBLSTOKLAR S ON S.IND = B.STOKNO"
                            " LEFT JOIN F0012TBLKDVGRUPLARI K ON K.IND = S.KDVGRUBU WHERE B.IND > 99"
                            " AND IFNULL(S.STATUS, 1) = 1 AND S.IND > 99 AND (IFNULL(:fiyat, '') = '' OR B.ACIKLAMA = ")
                     .arg(net("SATISFIYATI1"), net("SATISFIYATI2"), net("SATISFIYATI3"), currency("B.PB1"),
                          currency("B.PB2"), currency("B.PB3"), currency("B.PB4"),
                          currency(QStringLiteral("IFNULL(S.APB, 'TL')")), kNowText)
                 + undoubled("fiyat") + QStringLiteral(") AND B.IND > :after ORDER BY B.IND LIMIT :top"));

    // Matched by a piece of the statement, not by a pattern, so the spacing and order of these
    // columns have to stay as the adapter writes them. The warehouses come whole, without pages or
    // a lowest key.
    s.answer(db, QStringLiteral("AS KARTNO, DEPOADI AS ACIKLAMA, DEPOKODU AS KOD, 0 AS DELETED,"),
             QStringLiteral("SELECT IND AS KARTNO, DEPOADI AS ACIKLAMA, DEPOKODU AS KOD, 0 AS DELETED, ") + kNowText
                 + QStringLiteral(" AS KAYITTARIHI FROM F0012TBLDEPOLAR"));

    // This list has to agree with the aliases selected below. A name selected but not listed would
    // come twice, once as a constant, and a name listed but not selected would be absent from the
    // rows.
    const std::set<std::string> fromVega{
        "KARTNO",     "AD",   "BABAADI",    "ANAADI",   "DOGUMTARIHI", "DOGUMYERI",   "KULLANICIADI", "PASSWORD",
        "DEPOKARTNO", "DEPO", "KASAKARTNO", "KAPASITE", "SATISLIMITI", "BELGEBASLIK", "FATURANO",     "THSILATNO"};
    // The warehouse is either the salesperson's own column or one number for everybody: with 5
    // captured, DEPOKARTNO is 5 in each row while DEPO still shows P.DEPOIND. A salesperson
    // without a helper row gets the prefix 'B' and the captured cash desk, and both last numbers
    // are 0, because lastNumber() finds nothing for a NULL prefix.
    s.answer(
        db,
        re(QStringLiteral(R"(^SELECT .* (?<depo>P\.DEPOIND|-?\d+) AS DEPOKARTNO, .*)"
                          R"(ISNULL\(PH\.FINANSMANKASA, (?<kasa>-?\d+)\) AS KASAKARTNO, .* FROM F0012TBLPERSONEL P )")),
        QStringLiteral("SELECT P.IND AS KARTNO, P.AD, P.BABAADI, P.ANAADI, P.DOGUMTARIHI, P.DOGUMYERI,"
                       " P.KODU AS KULLANICIADI, P.SOYAD AS PASSWORD, CASE WHEN :depo = 'P.DEPOIND' THEN P.DEPOIND"
                       " ELSE CAST(:depo AS INTEGER) END AS DEPOKARTNO, P.DEPOIND AS DEPO,"
                       " IFNULL(PH.FINANSMANKASA, :kasa) AS KASAKARTNO, PH.KAPASITE, PH.SATISLIMITI,"
                       " IFNULL(PH.BELGEBASLIK, 'B') AS BELGEBASLIK, IFNULL(%1, 0) AS FATURANO,"
                       " IFNULL(%2, 0) AS THSILATNO, %3 FROM F0012TBLPERSONEL P"
                       " LEFT JOIN F0012D0003TBLPERSONELHELPER PH ON PH.PERSONEL = P.IND ORDER BY P.IND")
            .arg(lastNumber("TBLSATFATBASLIK"), lastNumber("TBLCARGIRBASLIK"), personelConstants(fromVega)));

    // Pictures come one a statement; the caller goes on by passing the IND of the last one as the
    // next :after. Cards without a picture are passed over, so no row means that none is left
    // above that key.
    s.answer(db, re(QStringLiteral(R"(^Select TOP 1 IND, RESIM FROM F0012TBLSTOKLAR WHERE IND > (?<after>-?\d+) )")),
             QStringLiteral("SELECT IND, RESIM FROM F0012TBLSTOKLAR WHERE IND > :after AND RESIM IS NOT NULL"
                            " AND IFNULL(STATUS, 1) = 1 ORDER BY IND LIMIT 1"));

    // The conditions differ between the counts. Cards and customers with a NULL STATUS are
    // counted, but a unit counts only when its card has STATUS 1 itself, and the pictures start
    // above key 0 where the others start above 99.
    s.answer(
        db, QStringLiteral(") AS CARI,"),
        QStringLiteral("SELECT (SELECT COUNT(*) FROM F0012TBLCARI WHERE IND > 99 AND IFNULL(STATUS, 1) = 1) AS CARI,"
                       " (SELECT COUNT(*) FROM F0012TBLSTOKLAR WHERE IND > 99 AND IFNULL(STATUS, 1) = 1) AS STOK,"
                       " (SELECT COUNT(*) FROM F0012TBLSTOKLAR WHERE IND > 0 AND IFNULL(STATUS, 1) = 1"
                       " AND RESIM IS NOT NULL) AS PICTURE,"
                       " (SELECT COUNT(*) FROM F0012TBLBIRIMLEREX WHERE IND > 99 AND STOKNO IN"
                       " (SELECT IND FROM F0012TBLSTOKLAR WHERE IND > 99 AND STATUS = 1)) AS BIRIM,"
                       " (SELECT COUNT(*) FROM F0012TBLPERSONEL WHERE IND > 99) AS PERSONEL,"
                       " (SELECT COUNT(*) FROM F0012TBLDEPOLAR WHERE IND > 99) AS DEPO,"
                       " (SELECT COUNT(*) FROM F0012TBLKRDKASALAR WHERE IND > 99) AS KASA,"
                       " (SELECT COUNT(*) FROM F0012TBLBANKALAR WHERE IND > 99) AS BANKA"));
    // The name is compared with regard to case in sqlite_master, so it has to be written as in the
    // CREATE statement. Views count as well as tables.
    s.answer(db, re(QStringLiteral(R"(^SELECT COUNT\(\*\) FROM SYSOBJECTS WHERE NAME = N'(?<name>\w+)'$)")),
             QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type IN ('table', 'view') AND name = :name"));
    // These three statements mean the same in both dialects, so the adapter's own text runs on
    // SQLite. The second piece names no table and thus covers such counts over different ones.
    s.runAsIs(db, QStringLiteral("SELECT COUNT(*) FROM F0012TBLBNKKARTANLASMABASLIK"));
    s.runAsIs(db, QStringLiteral("SELECT COUNT(*) AS N FROM "));
    s.runAsIs(db, QStringLiteral("FROM F0012TBLVLONLINEDATA ORDER BY IND"));
}

} // namespace vl::test
