/*
 * Builds the SELECT texts that read VEGA's master data: customers, stock cards and units in pages,
 * the warehouses and salespeople in one go, pictures singly, plus counts and the lists for
 * pickers. The paged reads share one pattern: an inner query names its columns after the fields of
 * a record through recordColumnsOf, and paged() wraps it and cuts out the rows above the last key.
 * A caller walks through a table by handing back the highest KARTNO it has received. The object
 * only holds the settings, and nothing is executed here.
 */
#include "vega/VegaMasterSql.h"

#include "vega/VegaSql.h"

#include "adapters/base/RecordColumns.h"
#include "adapters/base/SqlText.h"
#include "adapters/base/TsqlValues.h"
#include "records/RecordLayouts.h"

#include <QStringList>

#include <utility>

namespace vl::server {

namespace {

// The paged form: the rows of the inner query above the last key.
QString paged(qint32 pageSize, const QString& outer, const QString& inner, qint32 lastKey, const QString& order)
{
    // The inner query must deliver a column KARTNO, and the order must be by it: TOP keeps the
    // lowest keys above lastKey, so any other order would let a page skip rows for good. With a
    // page size of 500 and lastKey 1500 the result is the first 500 rows from key 1501 up. The
    // numbers are turned into strings so that one arg call fills all five places; a % inside the
    // inner text, say from a LIKE filter, is then not taken for a place.
    return QStringLiteral("Select TOP %1 %2 FROM( %3 ) AS A WHERE A.KARTNO > %4 ORDER BY %5")
        .arg(QString::number(pageSize), outer, inner, QString::number(lastKey), order);
}

} // namespace

VegaMasterSql::VegaMasterSql(VegaDownloadSettings settings)
    : m_s(std::move(settings))
{
}

// The qualifier stands only before the filter's first word, so it suits a filter that begins with
// a column name. It is needed where joined tables share column names, as in birim; an empty filter
// adds nothing.
QString VegaMasterSql::andFilter(const QString& filter, const QString& qualifier)
{
    return filter.isEmpty() ? QString() : QStringLiteral(" AND ") + qualifier + filter;
}

QString VegaMasterSql::cari(qint32 lastKey) const
{
    const VegaTables& t = m_s.tables;
    // BAKIYE is summed from the period's ledger and is 0 for a customer without rows, while
    // TLBAKIYE is the balance stored on the card. An empty or missing VERGINO is replaced by the
    // TCKIMLIKNO of the joined row C. FIYATGRUBU never falls below 1: NULL, 0 and negative values
    // become 1, and 3 stays 3.
    const QString columns = recordColumnsOf<records::TCariRecord>({
        {"KARTNO", QStringLiteral("D.IND")},
        {"BAKIYE",
         QStringLiteral("ISNULL((SELECT SUM(BORC - ALACAK) FROM %1 WHERE FIRMANO = D.IND), 0)")
             .arg(t.period("TBLCARIHAREKETLERI"))},
        {"TLBAKIYE", QStringLiteral("D.BAKIYE")},
        {"FIRMAKODU", QStringLiteral("D.FIRMAKODU")},
        {"FIRMAADI", QStringLiteral("D.FIRMAADI")},
        {"FIRMAUNVANI", QStringLiteral("D.UNVAN")},
        {"YETKILI", QStringLiteral("D.YETKILI")},
        {"VERGIDAIRESI", QStringLiteral("D.VERGIDAIRESI")},
        {"VERGINO", QStringLiteral("CASE WHEN ISNULL(D.VERGINO, '') = '' THEN C.TCKIMLIKNO ELSE D.VERGINO END")},
        {"KOD1", QStringLiteral("D.KOD1")},
        {"KOD2", QStringLiteral("D.KOD2")},
        {"KOD3", QStringLiteral("D.KOD3")},
        {"KOD4", QStringLiteral("D.KOD4")},
        {"KOD5", QStringLiteral("D.KOD5")},
        {"EMAIL", QStringLiteral("CONVERT(VARCHAR(60), D.EMAIL)")},
        {"URL", QStringLiteral("D.URL")},
        {"TELEFON1", QStringLiteral("D.TELEFON1")},
        {"TELEFON2", QStringLiteral("D.TELEFON2")},
        {"TELEFON3", QStringLiteral("D.TELEFON3")},
        {"FAKS", QStringLiteral("D.FAKS")},
        {"KAYITTARIHI", QStringLiteral("D.KAYITTARIHI")},
        {"ADRES", QStringLiteral("ISNULL(CONVERT(NVARCHAR(MAX), D.ADRESFATURA), '')")},
        {"RISKLIMITI", QStringLiteral("CAST(ISNULL(D.RISKLIMITI, 0) AS DECIMAL(18, 4))")},
        {"SATISISKONTO", QStringLiteral("CAST(ISNULL(D.ISKONTO, 0) AS DECIMAL(18, 4))")},
        {"VADEFARKI", QStringLiteral("CAST(ISNULL(D.GECIKMEFAIZI, 0) AS DECIMAL(18, 4))")},
        {"OPSIYONGUN", QStringLiteral("D.OPSIYON")},
        {"FIYATGRUBU", QStringLiteral("CASE WHEN ISNULL(D.ZIMFIYAT, 0) < 1 THEN 1 ELSE D.ZIMFIYAT END")},
        {"EFATURACARI", QStringLiteral("CAST(D.EFATURAKULLANICISI AS INT)")},
        {"FIRMATIPI", QStringLiteral("2")},
        {"ALISISKONTO", QStringLiteral("'0'")},
    });
    // C is joined for the TCKIMLIKNO alone, and left outer, so customers without such a row are
    // kept. A missing STATUS counts as 1 and a missing DELETED as 0, so cards where these were
    // never filled in are sent as well.
    const QString inner = QStringLiteral("SELECT %1 FROM %2 D LEFT OUTER JOIN %3 C ON C.MUSTERINO = D.IND"
                                         " WHERE D.IND > 99 AND ISNULL(STATUS, 1) = 1 AND FIRMAKODU IS NOT NULL"
                                         " AND ISNULL(DELETED, 0) = 0%4")
                              .arg(columns, t.firm("TBLCARI"), t.firm("TBLKREMUSCUZDAN"), andFilter(m_s.cariFilter));
    return paged(m_s.pageSize, QStringLiteral("*"), inner, lastKey, QStringLiteral("A.KARTNO"));
}

// The stock on hand is computed in the inner query as ENVANTER, and the outer one splits it by
// sign: 48 gives GIREN 48 and CIKAN 0, while -5 gives GIREN 0 and CIKAN -5, with the minus kept.
// The split sits outside because a column alias cannot be used again in the SELECT list that
// defines it.
QString VegaMasterSql::stok(qint32 lastKey) const
{
    const VegaTables& t = m_s.tables;
    // GIREN and CIKAN are named apart because the outer query supplies them; the inner one has no
    // expression for them. SATF4DTARIH repeats the third price's date, in step with birim, where
    // the fourth sales price is the third one.
    const QString columns = recordColumnsOf<records::TStokRecord>(
        {
            {"KARTNO", QStringLiteral("S.IND")},
            {"CINSI", QStringLiteral("S.MALINCINSI")},
            {"STOKKODU", QStringLiteral("S.STOKKODU")},
            {"KOD1", QStringLiteral("S.KOD1")},
            {"KOD2", QStringLiteral("S.KOD2")},
            {"KOD3", QStringLiteral("S.KOD3")},
            {"KOD4", QStringLiteral("S.KOD4")},
            {"KOD5", QStringLiteral("S.KOD5")},
            {"STOKTIPI", QStringLiteral("S.STOKTIPI")},
            {"ANABIRIM", QStringLiteral("S.ANABIRIM")},
            {"MALIYET", QStringLiteral("S.ALISFIYATI")},
            {"KDV", QStringLiteral("K.KDV")},
            {"SATF1DTARIH", QStringLiteral("B.FIYATDEGISMETARIHI1")},
            {"SATF2DTARIH", QStringLiteral("B.FIYATDEGISMETARIHI2")},
            {"SATF3DTARIH", QStringLiteral("B.FIYATDEGISMETARIHI3")},
            {"SATF4DTARIH", QStringLiteral("B.FIYATDEGISMETARIHI3")},
            {"KAYITTARIHI", QStringLiteral("GETDATE()")},
        },
        {"GIREN", "CIKAN"});
    // What is on hand in the main unit: the base units of every warehouse
    // times the main unit's factor.
    const QString inner =
        QStringLiteral("SELECT %1, ISNULL((SELECT SUM(ISNULL(E.ENVANTER, 0)) FROM %2 E WHERE E.STOKNO = S.IND), 0)"
                       " * B.CARPAN AS ENVANTER FROM %3 S LEFT OUTER JOIN %4 K ON K.IND = S.KDVGRUBU"
                       " LEFT OUTER JOIN %5 B ON S.ANABIRIM = B.IND WHERE S.IND > 99 AND ISNULL(STATUS, 1) = 1%6")
            .arg(columns, t.period("TBLDEPOENVANTER"), t.firm("TBLSTOKLAR"), t.firm("TBLKDVGRUPLARI"),
                 t.firm("TBLBIRIMLEREX"), andFilter(m_s.stokFilter));
    // What is on hand counts as in when positive and as out when negative.
    return paged(m_s.pageSize,
                 QStringLiteral("A.*, CASE WHEN A.ENVANTER > 0 THEN A.ENVANTER ELSE 0 END AS GIREN,"
                                " CASE WHEN A.ENVANTER > 0 THEN 0 ELSE A.ENVANTER END AS CIKAN"),
                 inner, lastKey, QStringLiteral("A.KARTNO"));
}

// Reads the units with their prices. The inner query fetches raw prices, the VAT rate and the
// currency keys; the outer one takes the VAT out of the prices and gives them their final names.
QString VegaMasterSql::birim(qint32 lastKey) const
{
    const VegaTables& t = m_s.tables;
    // The currency table is used by its bare name, without the firm or period, and is joined eight
    // times below.
    const QString doviz = QStringLiteral("TBLDOVIZLER");
    QStringList joins;
    // One join for each sales price, since each has its own currency: for 2 this gives SD2 ON
    // B.PB2 = SD2.DOVIZSEMBOLU, the second arg filling every %2. A symbol that is not found leaves
    // the alias NULL, which the columns turn into currency 0.
    for (int i = 1; i <= 4; ++i)
        joins << QStringLiteral("LEFT OUTER JOIN %1 SD%2 ON B.PB%2 = SD%2.DOVIZSEMBOLU").arg(doviz).arg(i);
    // The four purchase prices share the stock card's one currency, taken as 'TL' when APB is
    // NULL, so these joins differ only in their alias. They count on a symbol standing once in the
    // table: two 'TL' rows would return such a unit 16 times through these four joins.
    for (int i = 1; i <= 4; ++i)
        joins << QStringLiteral("LEFT OUTER JOIN %1 AD%2 ON AD%2.DOVIZSEMBOLU = ISNULL(S.APB, 'TL')").arg(doviz).arg(i);
    // Only ALISFIYATI1 is converted to the unit: a card price of 10 and a CARPAN of 12 give 120,
    // while the other three stay at 10. The four SATISFIYATI fields are named apart because the
    // outer query computes them.
    const QString columns = recordColumnsOf<records::TStokBirimRecord>(
        {
            {"KARTNO", QStringLiteral("B.IND")},
            {"EXTERNALDBIND", QStringLiteral("B.IND")},
            {"STOKID", QStringLiteral("B.STOKNO")},
            {"BARKOD", QStringLiteral("B.BARCODE")},
            {"BIRIMADI", QStringLiteral("B.BIRIMADI")},
            {"CARPAN", QStringLiteral("B.CARPAN")},
            {"EN", QStringLiteral("B.EN")},
            {"BOY", QStringLiteral("B.BOY")},
            {"YUKSEKLIK", QStringLiteral("B.YUKSEKLIK")},
            {"SATISFIYATIPB1", QStringLiteral("ISNULL(SD1.IND, 0)")},
            {"SATISFIYATIPB2", QStringLiteral("ISNULL(SD2.IND, 0)")},
            {"SATISFIYATIPB3", QStringLiteral("ISNULL(SD3.IND, 0)")},
            {"SATISFIYATIPB4", QStringLiteral("ISNULL(SD4.IND, 0)")},
            {"ALISFIYATI1", QStringLiteral("S.ALISFIYATI * B.CARPAN")},
            {"ALISFIYATI2", QStringLiteral("S.ALISFIYATI")},
            {"ALISFIYATI3", QStringLiteral("S.ALISFIYATI")},
            {"ALISFIYATI4", QStringLiteral("S.ALISFIYATI")},
            {"ALISFIYATIPB1", QStringLiteral("ISNULL(AD1.IND, 0)")},
            {"ALISFIYATIPB2", QStringLiteral("ISNULL(AD2.IND, 0)")},
            {"ALISFIYATIPB3", QStringLiteral("ISNULL(AD3.IND, 0)")},
            {"ALISFIYATIPB4", QStringLiteral("ISNULL(AD4.IND, 0)")},
            {"SATISINDIRIM", m_s.arctos ? QStringLiteral("S.ISK") : QStringLiteral("0")},
            {"KAYITTARIHI", QStringLiteral("GETDATE()")},
        },
        {"SATISFIYATI1", "SATISFIYATI2", "SATISFIYATI3", "SATISFIYATI4"});
    // Limits the units to those whose ACIKLAMA is the configured price name; an empty name sets no
    // limit.
    const QString fiyatAdi =
        m_s.fiyatAdi.isEmpty() ? QString() : QStringLiteral(" AND B.ACIKLAMA = ") + VegaSql::text(m_s.fiyatAdi);
    // The raw prices are called FIYAT1 to FIYAT3 so that they do not clash with the SATISFIYATI
    // columns the outer query adds to A.*. A missing VAT group counts as 0 percent, which leaves
    // the price unchanged. The condition S.IND > 99 also drops units without a stock card,
    // although the join is left outer.
    const QString inner =
        QStringLiteral("SELECT %1, B.SATISFIYATI1 AS FIYAT1, B.SATISFIYATI2 AS FIYAT2, B.SATISFIYATI3 AS FIYAT3,"
                       " B.KDVDAHIL, ISNULL((SELECT KDV FROM %2 WHERE IND = S.KDVGRUBU), 0) AS KDV"
                       " FROM %3 B LEFT OUTER JOIN %4 S ON S.IND = B.STOKNO %5"
                       " WHERE B.IND > 99 AND ISNULL(S.STATUS, 1) = 1 AND S.IND > 99%6%7")
            .arg(columns, t.firm("TBLKDVGRUPLARI"), t.firm("TBLBIRIMLEREX"), t.firm("TBLSTOKLAR"),
                 joins.join(QLatin1Char(' ')), fiyatAdi, andFilter(m_s.stokFilter, QStringLiteral("S.")));
    // Prices leave without VAT unless the unit keeps them so (KDVDAHIL 0).
    const auto net = [](const char* price) {
        // With KDV 18 a price of 118 becomes 118 / 1.18 = 100; with KDVDAHIL 0 it stays 118. A
        // NULL in KDVDAHIL takes the ELSE branch and is divided too. The 100.00 makes the division
        // a decimal one: with a whole-number KDV, 118 / 100 would otherwise be 1 and the VAT would
        // stay in the price.
        return QStringLiteral("ROUND(CASE WHEN A.KDVDAHIL = 0 THEN A.%1 ELSE A.%1 / ((100.00 + A.KDV) / 100) END, 4)")
            .arg(QLatin1String(price));
    };
    // %3 is used twice on purpose of the record's four prices: the inner query has three, so the
    // third is also sent as the fourth.
    const QString outer = QStringLiteral("A.*, %1 AS SATISFIYATI1, %2 AS SATISFIYATI2, %3 AS SATISFIYATI3,"
                                         " %3 AS SATISFIYATI4")
                              .arg(net("FIYAT1"), net("FIYAT2"), net("FIYAT3"));
    return paged(m_s.pageSize, outer, inner, lastKey, QStringLiteral("KARTNO"));
}

QString VegaMasterSql::depo() const
{
    // There is no key to continue from: the whole warehouse table is read at once. DELETED is a
    // constant 0, so the result never marks a warehouse as deleted, and KAYITTARIHI is the moment
    // of the read.
    return QStringLiteral("Select IND AS KARTNO, DEPOADI AS ACIKLAMA, DEPOKODU AS KOD, 0 AS DELETED,"
                          " GETDATE() AS KAYITTARIHI from %1")
        .arg(m_s.tables.firm("TBLDEPOLAR"));
}

// Gives a subquery, not a statement: it refers to PH, so it works only inside a query that has the
// salesperson's helper row under that alias, as personel() does. PH2 is that same row read again
// by its ID.
QString VegaMasterSql::lastNumber(const char* headerTable) const
{
    const VegaTables& t = m_s.tables;
    // CHARINDEX = 1 keeps the documents whose number starts with the salesperson's prefix: for AB,
    // AB15 counts and XAB15, where the prefix is found at 2, does not. The prefix length goes to
    // maxNumberAfter so that it can tell the number from the prefix. Without a matching document
    // the result is 0.
    return QStringLiteral("ISNULL((SELECT %1 FROM %2 B LEFT OUTER JOIN %3 PH2 ON PH2.ID = PH.ID"
                          " WHERE CHARINDEX(ISNULL(PH2.BELGEBASLIK, 'B'), B.BELGENO) = 1), 0)")
        .arg(TsqlValues::maxNumberAfter(QStringLiteral("B.BELGENO"), QStringLiteral("LEN(PH2.BELGEBASLIK)")),
             t.period(headerTable), t.period("TBLPERSONELHELPER"));
}

// DEPOKARTNO is the configured warehouse for everyone when depoId is set and the person's own
// otherwise, while DEPO stays the person's own in both cases. The configured kasaId is only a
// fallback, for a person without a FINANSMANKASA.
QString VegaMasterSql::personel() const
{
    const VegaTables& t = m_s.tables;
    // The text is evaluated by the database, so these dates follow the SQL server's clock at the
    // time of the read, not this program's.
    const QString now = QStringLiteral("GETDATE()");
    // Fields VEGA has no source for stay NULL: the fillers make them 0 or empty.
    const QString columns = recordColumnsOf<records::TPersonelRecord>({
        {"KARTNO", QStringLiteral("P.IND")},
        {"AD", QStringLiteral("P.AD")},
        {"BABAADI", QStringLiteral("P.BABAADI")},
        {"ANAADI", QStringLiteral("P.ANAADI")},
        {"DOGUMTARIHI", QStringLiteral("P.DOGUMTARIHI")},
        {"DOGUMYERI", QStringLiteral("P.DOGUMYERI")},
        {"KULLANICIADI", QStringLiteral("P.KODU")},
        {"PASSWORD", QStringLiteral("P.SOYAD")},
        {"DEPOKARTNO", m_s.depoId ? QString::number(*m_s.depoId) : QStringLiteral("P.DEPOIND")},
        {"DEPO", QStringLiteral("P.DEPOIND")},
        {"KASAKARTNO", QStringLiteral("ISNULL(PH.FINANSMANKASA, %1)").arg(m_s.kasaId)},
        {"KAPASITE", QStringLiteral("PH.KAPASITE")},
        {"SATISLIMITI", QStringLiteral("PH.SATISLIMITI")},
        {"BELGEBASLIK", QStringLiteral("ISNULL(PH.BELGEBASLIK, 'B')")},
        {"FATURANO", lastNumber("TBLSATFATBASLIK")},
        {"THSILATNO", lastNumber("TBLCARGIRBASLIK")},
        {"UYRUGU", QStringLiteral("'TC'")},
        {"DINI", VegaSql::text(QStringLiteral("İSLAM"))},
        {"ISEGIRISTARIHI", now},
        {"ISTENCIKISTARIHI", now},
        {"VERTARIH", now},
        {"KAYITTARIHI", now},
        {"ASKERLIKYAPTI", QStringLiteral("1")},
        {"AKTIF", QStringLiteral("1")},
        {"FIATGRUBU", QStringLiteral("1")},
    });
    // The alias PH is fixed by lastNumber, whose subqueries are among the columns. The outer join
    // keeps a person without a helper row, who then gets the prefix 'B' and the configured cash
    // box, with KAPASITE and SATISLIMITI NULL.
    return QStringLiteral("SELECT %1 FROM %2 P LEFT OUTER JOIN %3 PH ON PH.PERSONEL = P.IND")
        .arg(columns, t.firm("TBLPERSONEL"), t.period("TBLPERSONELHELPER"));
}

QString VegaMasterSql::picture(qint32 lastKey) const
{
    // Returns the next picture only, whatever the page size is. With pictures on cards 120 and
    // 450, lastKey 0 gives 120, 120 gives 450, and 450 gives no row, which ends the walk. Without
    // the ORDER BY, TOP 1 could jump over cards.
    return QStringLiteral("Select TOP 1 IND, RESIM FROM %1 WHERE IND > %2 AND RESIM IS NOT NULL"
                          " AND ISNULL(STATUS, 1) = 1 ORDER BY IND")
        .arg(m_s.tables.firm("TBLSTOKLAR"), QString::number(lastKey));
}

// Returns a single row with one column per kind of data, each a subquery of its own, so one read
// is enough for all the totals.
QString VegaMasterSql::counts() const
{
    const VegaTables& t = m_s.tables;
    // Used without a qualifier, also for the units: there the filter stands in the subquery on the
    // stock table, where its column names already belong to the stock card.
    const QString stokFilter = andFilter(m_s.stokFilter);
    const auto above99 = [&t](const char* table) {
        return QStringLiteral("(SELECT COUNT(*) FROM %1 WHERE IND > 99)").arg(t.firm(table));
    };
    // PICTURE counts from key 0 and without the stock filter, the same conditions as picture()
    // called with lastKey 0, so it tells how many steps that walk takes. The other totals start
    // above 99.
    return QStringLiteral("SELECT (SELECT COUNT(*) FROM %1 WHERE IND > 99 AND ISNULL(STATUS, 1) = 1%2) AS CARI,"
                          " (SELECT COUNT(*) FROM %3 WHERE IND > 99 AND ISNULL(STATUS, 1) = 1%4) AS STOK,"
                          " (SELECT COUNT(*) FROM %3 WHERE IND > 0 AND ISNULL(STATUS, 1) = 1 AND RESIM IS NOT NULL)"
                          " AS PICTURE,"
                          " (SELECT COUNT(*) FROM %5 WHERE IND > 99 AND STOKNO IN"
                          " (SELECT IND FROM %3 WHERE IND > 99 AND STATUS = 1%4)) AS BIRIM,"
                          " %6 AS PERSONEL, %7 AS DEPO, %8 AS KASA, %9 AS BANKA")
        .arg(t.firm("TBLCARI"), andFilter(m_s.cariFilter), t.firm("TBLSTOKLAR"), stokFilter, t.firm("TBLBIRIMLEREX"),
             above99("TBLPERSONEL"), above99("TBLDEPOLAR"), above99("TBLKRDKASALAR"), above99("TBLBANKALAR"));
}

QString VegaMasterSql::kartAnlasmaExists() const
{
    // Gives 0 when the firm has no such table. Ask this before kartAnlasmaCount, whose SELECT
    // fails on a table that does not exist.
    return QStringLiteral("SELECT COUNT(*) FROM SYSOBJECTS WHERE NAME = %1")
        .arg(VegaSql::text(m_s.tables.firm("TBLBNKKARTANLASMABASLIK")));
}

QString VegaMasterSql::kartAnlasmaCount() const
{
    return QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_s.tables.firm("TBLBNKKARTANLASMABASLIK"));
}

QString VegaMasterSql::selectCari(const QString& eid, bool isNot) const
{
    // ISSEL is a constant 0, so the customers arrive unticked; its cast fixes the column's type as
    // SMALLINT instead of the INT a plain 0 would have.
    QString sql = QStringLiteral("SELECT IND AS KARTNO, CAST(0 AS SMALLINT) AS ISSEL, FIRMAKODU, FIRMAADI,"
                                 " UNVAN As FIRMAUNVANI, KOD1, KOD2, KOD3, KOD4, KOD5  FROM %1"
                                 " WHERE IND > 99 AND ISNULL(STATUS, 1) = 1 AND FIRMAKODU IS NOT NULL"
                                 " AND ISNULL(DELETED, 0) = 0")
                      .arg(m_s.tables.firm("TBLCARI"));
    const QString keys = cariKeys(eid, isNot);
    // The text already has a WHERE, so the key condition is joined with AND. Without keys the full
    // list is offered, for isNot as well, since there is then nothing to leave out.
    return keys.isEmpty() ? sql : sql + QStringLiteral(" AND ") + keys;
}

// The region editor stores the customers ticked in the picker by reading
// them back: the read keys the same table the same way and has no condition
// of the picker's, so every customer offered is read back.
QString VegaMasterSql::readCari(const QString& eid) const
{
    const QString sql = QStringLiteral("SELECT IND AS KARTNO, FIRMAKODU, FIRMAADI, UNVAN AS FIRMAUNVANI FROM %1")
                            .arg(m_s.tables.firm("TBLCARI"));
    // False because the keys name the customers wanted, never ones to leave out.
    const QString keys = cariKeys(eid, false);
    // This is the only condition, so it brings its own WHERE. An empty key list reads the whole
    // customer table, so a caller that means no customers must not run the text.
    return keys.isEmpty() ? sql : sql + QStringLiteral(" WHERE ") + keys;
}

QString VegaMasterSql::cariKeys(const QString& eid, bool isNot)
{
    // The caller's list reaches the SQL only in the form sqlKeyList returns, never as it came.
    const QString keys = sqlKeyList(eid, QStringLiteral("customer"));
    // IN() with nothing between the brackets is a syntax error in T-SQL, so no condition is
    // returned at all, and both callers test for that before they add AND or WHERE.
    if (keys.isEmpty())
        return keys;
    return (isNot ? QStringLiteral("IND NOT IN(") : QStringLiteral("IND IN(")) + keys + QLatin1Char(')');
}

QString VegaMasterSql::selectPersonel() const
{
    // A person with AD or SOYAD NULL is still listed, but with ADSOYAD NULL, because adding NULL
    // to a text gives NULL.
    return QStringLiteral("SELECT P.IND AS KARTNO, AD + ' ' + SOYAD AS ADSOYAD FROM %1 P")
        .arg(m_s.tables.firm("TBLPERSONEL"));
}

QString VegaMasterSql::selectStok() const
{
    // DEPO is a constant 0 and not a stock figure; the quantity on hand comes from stok(). Cards
    // whose DELETED was never filled in count as not deleted.
    return QStringLiteral("SELECT IND AS KARTNO, STOKKODU, MALINCINSI AS CINSI, 0 AS DEPO FROM %1"
                          " WHERE ISNULL(DELETED, 0) = 0")
        .arg(m_s.tables.firm("TBLSTOKLAR"));
}

} // namespace vl::server
