/*
 * Builds SELECT text from the table names of m_tables and the conditions of m_filters, and runs
 * nothing itself. Where a record has many fields, recordColumnsOf() pairs the field names with the
 * SQL expressions given here; the shorter queries write their aliases by hand. The three page
 * methods take the position of the last row already read as `after` and return the rows beyond it.
 * The methods are const and depend only on the two members set in the constructor, so they can be
 * called in any order.
 */
#include "logo/LogoDownloadSql.h"

#include "logo/LogoValues.h"

#include "adapters/base/RecordColumns.h"
#include "adapters/base/TsqlValues.h"
#include "records/RecordLayouts.h"

#include <utility>

namespace vl::server {

namespace {

// Stands in the date fields as the database server's current time, so a downloaded KAYITTARIHI
// tells when the row was read, not when the card was changed.
const QString kToday = QStringLiteral("GETDATE()");

// For a query that already has a WHERE; an empty condition adds nothing and leaves the statement
// valid. The condition goes in without brackets, so an OR at its top level would have to be
// bracketed by the filter itself.
QString andFilter(const QString& condition)
{
    return condition.isEmpty() ? QString() : QStringLiteral(" AND ") + condition;
}

// For a query without a WHERE of its own. Using andFilter() there would give a syntax error as
// soon as a filter is set.
QString whereFilter(const QString& condition)
{
    return condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
}

// The price row of a stock's unit: sale (PTYPE 2) or purchase (PTYPE 1)
// prices by priority 0 to 3, each with its currency row.
QString priceJoin(const QString& alias, int ptype, int priority, const QString& prclist, const QString& firmNr)
{
    // The alias names the price row and the alias with a D its currency row, so Fiat1 brings
    // Fiat1D. Both joins are outer ones: a unit without a price at this priority keeps its row and
    // gets NULL here. FIRMNR is needed because L_CURRENCYLIST is shared by the firms.
    return QStringLiteral(" LEFT OUTER JOIN %1 %2 ON %2.CARDREF = Stok.LOGICALREF AND %2.UOMREF = Birim.LOGICALREF"
                          " AND %2.PTYPE = %3 AND %2.PRIORITY = %4"
                          " LEFT OUTER JOIN L_CURRENCYLIST %2D ON %2D.CURTYPE = %2.CURRENCY AND %2D.FIRMNR = %5")
        .arg(prclist, alias)
        .arg(ptype)
        .arg(priority)
        .arg(firmNr);
}

} // namespace

LogoDownloadSql::LogoDownloadSql(LogoTables tables, LogoFilters filters)
    : m_tables(std::move(tables))
    , m_filters(std::move(filters))
{
}

QString LogoDownloadSql::stokPage(int limit, qint32 after) const
{
    // GIREN and CIKAN are left out of the inner column list because the outer SELECT works them
    // out from ENVANTER, an alias that cannot be used in the SELECT that defines it.
    const QString columns = recordColumnsOf<records::TStokRecord>(
        {
            {"CINSI", QStringLiteral("Stok.NAME")},
            {"STOKKODU", QStringLiteral("Stok.CODE")},
            {"KAYITTARIHI", kToday},
            {"KOD1", QStringLiteral("ISNULL(Stok.SPECODE, '')")},
            {"KOD2", QStringLiteral("ISNULL(Stok.SPECODE2, '')")},
            {"KOD3", QStringLiteral("ISNULL(Stok.SPECODE3, '')")},
            {"KOD4", QStringLiteral("ISNULL(Stok.SPECODE4, '')")},
            {"KOD5", QStringLiteral("ISNULL(Stok.SPECODE5, '')")},
            {"ANABIRIM", QStringLiteral("Birim.LOGICALREF")},
            {"KDV", QStringLiteral("Stok.VAT")},
            {"KARTNO", QStringLiteral("Stok.LOGICALREF")},
            {"SATF1DTARIH", kToday},
            {"SATF2DTARIH", kToday},
            {"SATF3DTARIH", kToday},
            {"SATF4DTARIH", kToday},
        },
        {"GIREN", "CIKAN"});
    // The quantity is the sum of the stock's STINVTOT rows with INVENNO below 0, or 0 when there
    // are none. It is then split by sign: 5 gives GIREN 5 and CIKAN 0, while -3 gives GIREN 0 and
    // CIKAN -3, with the minus kept. The inner join to the main unit drops a card whose unit set
    // has none. The last KARTNO of a page is the next page's `after`.
    return QStringLiteral("SELECT TOP %1 S.*, CASE WHEN S.ENVANTER > 0 THEN S.ENVANTER ELSE 0 END AS GIREN,"
                          " CASE WHEN S.ENVANTER < 0 THEN S.ENVANTER ELSE 0 END AS CIKAN FROM (SELECT %2,"
                          " ISNULL((SELECT SUM(T.ONHAND) FROM %3 T WHERE T.STOCKREF = Stok.LOGICALREF"
                          " AND T.INVENNO < 0), 0) AS ENVANTER FROM %4 Stok INNER JOIN %5 Birim"
                          " ON Birim.UNITSETREF = Stok.UNITSETREF AND Birim.MAINUNIT = 1"
                          " WHERE Stok.CLASSTYPE = 0 AND Stok.ACTIVE = 0 AND Stok.LOGICALREF > %6%7) S"
                          " ORDER BY S.KARTNO")
        .arg(limit)
        .arg(columns, m_tables.period(QStringLiteral("STINVTOT")), m_tables.firm(QStringLiteral("ITEMS")),
             m_tables.firm(QStringLiteral("UNITSETL")))
        .arg(after)
        .arg(andFilter(m_filters.stok(QStringLiteral("Stok"))));
}

QString LogoDownloadSql::birimPage(int limit, qint32 after) const
{
    const QString firmNr = m_tables.firmNr();
    const QString prclist = m_tables.firm(QStringLiteral("PRCLIST"));
    RecordColumnValues prices;
    QString joins;
    static const char* const kSatis[] = {"SATISFIYATI1", "SATISFIYATI2", "SATISFIYATI3", "SATISFIYATI4"};
    static const char* const kSatisPB[] = {"SATISFIYATIPB1", "SATISFIYATIPB2", "SATISFIYATIPB3", "SATISFIYATIPB4"};
    static const char* const kAlis[] = {"ALISFIYATI1", "ALISFIYATI2", "ALISFIYATI3", "ALISFIYATI4"};
    static const char* const kAlisPB[] = {"ALISFIYATIPB1", "ALISFIYATIPB2", "ALISFIYATIPB3", "ALISFIYATIPB4"};
    // Priority p fills the field numbered p + 1: p = 0 joins Fiat1 (PTYPE 2) for SATISFIYATI1 and
    // AFiat1 (PTYPE 1) for ALISFIYATI1. The aliases in the price expressions must be those given
    // to priceJoin(), or the statement names a table it never joined. A missing price or currency
    // row gives 0 in the PB field.
    for (int p = 0; p < 4; ++p) {
        const QString sale = QStringLiteral("Fiat%1").arg(p + 1);
        const QString purchase = QStringLiteral("AFiat%1").arg(p + 1);
        prices.push_back({kSatis[p], LogoValues::netPrice(sale, QStringLiteral("Stok.VAT"))});
        prices.push_back({kSatisPB[p], QStringLiteral("ISNULL(%1D.LOGICALREF, 0)").arg(sale)});
        prices.push_back({kAlis[p], LogoValues::netPrice(purchase, QStringLiteral("Stok.VAT"))});
        prices.push_back({kAlisPB[p], QStringLiteral("ISNULL(%1D.LOGICALREF, 0)").arg(purchase)});
        joins += priceJoin(sale, 2, p, prclist, firmNr) + priceJoin(purchase, 1, p, prclist, firmNr);
    }
    // CARPAN divides the second factor by the first, so CONVFACT1 1 and CONVFACT2 12 give 12. It
    // is NULL, like the measures, when the stock has no ITMUNITA row for the unit.
    RecordColumnValues columns{
        {"KARTNO", QStringLiteral("Birim.LOGICALREF")},
        {"STOKID", QStringLiteral("Stok.LOGICALREF")},
        {"BARKOD", QStringLiteral("Barkod.BARCODE")},
        {"BIRIMADI", QStringLiteral("Birim.CODE")},
        {"CARPAN", QStringLiteral("CARPAN.CONVFACT2 / CARPAN.CONVFACT1")},
        {"EN", QStringLiteral("CARPAN.WIDTH")},
        {"BOY", QStringLiteral("CARPAN.LENGTH")},
        {"YUKSEKLIK", QStringLiteral("CARPAN.HEIGHT")},
        {"KAYITTARIHI", kToday},
    };
    columns.insert(columns.end(), prices.begin(), prices.end());
    // The filter's value goes in last: a later arg() would read a "%1" in it.
    return QStringLiteral("SELECT TOP %1 B.* FROM (SELECT ROW_NUMBER() OVER (ORDER BY Birim.LOGICALREF) AS"
                          " EXTERNALDBIND, %3, Stok.VAT AS KDV FROM %4 Birim"
                          " LEFT OUTER JOIN %5 Stok ON Stok.UNITSETREF = Birim.UNITSETREF"
                          " LEFT OUTER JOIN %6 CARPAN ON CARPAN.UNITLINEREF = Birim.LOGICALREF"
                          " AND CARPAN.ITEMREF = Stok.LOGICALREF"
                          " LEFT OUTER JOIN %7 Barkod ON Barkod.UNITLINEREF = Birim.LOGICALREF"
                          " AND Barkod.ITEMREF = Stok.LOGICALREF AND Barkod.LINENR = 1%8%9) B"
                          " WHERE B.STOKID IS NOT NULL AND B.EXTERNALDBIND > %2 ORDER BY B.EXTERNALDBIND")
        .arg(limit)
        .arg(after)
        .arg(recordColumnsOf<records::TStokBirimRecord>(columns, {"EXTERNALDBIND"}),
             m_tables.firm(QStringLiteral("UNITSETL")), m_tables.firm(QStringLiteral("ITEMS")),
             m_tables.firm(QStringLiteral("ITMUNITA")), m_tables.firm(QStringLiteral("UNITBARCODE")), joins,
             whereFilter(m_filters.stok(QStringLiteral("Stok"))));
}

QString LogoDownloadSql::cariPage(int limit, qint32 after) const
{
    // Debit less credit, so a positive balance is what the customer owes: 1250.50 against 1000
    // gives 250.50. A customer without a totals row gets 0. The same expression fills BAKIYE and
    // TLBAKIYE.
    const QString balance = QStringLiteral("ROUND((ISNULL(BAKIYE.DEBIT, 0) - ISNULL(BAKIYE.CREDIT, 0)), 2)");
    const QString columns = recordColumnsOf<records::TCariRecord>({
        {"FIRMAKODU", QStringLiteral("C.CODE")},
        {"FIRMAADI", QStringLiteral("C.DEFINITION_")},
        {"FIRMAUNVANI", QStringLiteral("C.DEFINITION_")},
        {"YETKILI", QStringLiteral("C.INCHARGE")},
        {"FIRMATIPI", QStringLiteral("2")},
        {"KAYITTARIHI", kToday},
        {"BAKIYE", balance},
        {"VERGIDAIRESI", QStringLiteral("C.TAXOFFICE")},
        {"VERGINO", QStringLiteral("C.TAXNR")},
        {"KOD1", QStringLiteral("C.SPECODE")},
        {"KOD2", QStringLiteral("C.SPECODE2")},
        {"KOD3", QStringLiteral("C.SPECODE3")},
        {"KOD4", QStringLiteral("C.SPECODE4")},
        {"KOD5", QStringLiteral("C.SPECODE5")},
        {"EMAIL", QStringLiteral("C.EMAILADDR")},
        {"URL", QStringLiteral("C.WEBADDR")},
        {"TELEFON1", QStringLiteral("C.TELNRS1")},
        {"TELEFON2", QStringLiteral("C.TELNRS2")},
        {"FAKS", QStringLiteral("C.FAXNR")},
        {"RISKLIMITI", QStringLiteral("CLRNUM.ACCRISKLIMIT")},
        {"SATISISKONTO", QStringLiteral("C.DISCRATE")},
        {"TLBAKIYE", balance},
        {"KARTNO", QStringLiteral("C.LOGICALREF")},
        {"SEHIR", QStringLiteral("C.CITY")},
        {"ALISISKONTO", QStringLiteral("C.DISCRATE")},
        {"POSTAKODU", QStringLiteral("C.POSTCODE")},
    });
    // Both joins are outer ones, so a customer without totals or a risk row is still downloaded,
    // the latter with a NULL RISKLIMITI. TOTTYP = 1 picks one kind of total; without it a customer
    // would come once for each kind kept.
    return QStringLiteral("SELECT TOP %1 %2, C.ADDR1, C.ADDR2 FROM %3 C"
                          " LEFT OUTER JOIN %4 BAKIYE ON BAKIYE.CARDREF = C.LOGICALREF AND BAKIYE.TOTTYP = 1"
                          " LEFT OUTER JOIN %5 CLRNUM ON CLRNUM.CLCARDREF = C.LOGICALREF"
                          " WHERE C.CARDTYPE <> 22 AND C.ACTIVE = 0 AND C.LOGICALREF > %6%7 ORDER BY C.LOGICALREF")
        .arg(limit)
        .arg(columns, m_tables.firm(QStringLiteral("CLCARD")), m_tables.totals(QStringLiteral("GNTOTCL")),
             m_tables.period(QStringLiteral("CLRNUMS")))
        .arg(after)
        .arg(andFilter(m_filters.cari(QStringLiteral("C"))));
}

QString LogoDownloadSql::depolar() const
{
    // The key handed out is the warehouse number NR. L_CAPIWHOUSE holds the warehouses of more
    // than one firm, so the FIRMNR condition keeps another firm's warehouse with the same number
    // out.
    return QStringLiteral("SELECT NR AS KARTNO, NAME AS KOD, NAME AS ACIKLAMA, 0 AS DELETED, GETDATE() AS KAYITTARIHI"
                          " FROM L_CAPIWHOUSE WHERE FIRMNR = %1")
        .arg(m_tables.firmNr());
}

QString LogoDownloadSql::personeller(const QString& helperTable) const
{
    // Only a NULL BELGEBASLIK becomes 'B'. The same expression is used for the column and for the
    // invoice search, so the number always belongs to the prefix sent with it.
    const QString prefix = QStringLiteral("ISNULL(PH.BELGEBASLIK, 'B')");
    // With prefix B and invoices B00012 and B00015 this gives 15, the last number used and not the
    // next one; without a matching invoice it gives 0. LEFT compares the prefix literally, so a
    // "%" or "_" in it is no wildcard. The derived table N turns the prefix length into a column
    // of its own, because SQL Server rejects an aggregate that mixes its own columns with those of
    // an outer query.
    const QString faturaNo = QStringLiteral("ISNULL((SELECT %1 FROM (SELECT F.FICHENO, LEN(%2) AS L FROM %3 F"
                                            " WHERE LEFT(F.FICHENO, LEN(%2)) = %2) N), 0)")
                                 .arg(TsqlValues::maxNumberAfter(QStringLiteral("N.FICHENO"), QStringLiteral("N.L")),
                                      prefix, m_tables.period(QStringLiteral("INVOICE")));
    const QString columns = recordColumnsOf<records::TPersonelRecord>({
        {"AD", QStringLiteral("P.CODE")},
        {"SOYAD", QStringLiteral("P.DEFINITION_")},
        {"UYRUGU", LogoValues::text(QStringLiteral("TC"))},
        {"DINI", LogoValues::text(QStringLiteral("İSLAM"))},
        {"ISEGIRISTARIHI", kToday},
        {"ISTENCIKISTARIHI", kToday},
        {"DOGUMTARIHI", kToday},
        {"VERTARIH", kToday},
        {"ASKERLIKYAPTI", QStringLiteral("1")},
        {"KAYITTARIHI", kToday},
        {"AKTIF", QStringLiteral("1")},
        {"KARTNO", QStringLiteral("P.LOGICALREF")},
        {"DEPOKARTNO", QStringLiteral("PH.DEPO")},
        {"FIATGRUBU", QStringLiteral("1")},
        {"KULLANICIADI", QStringLiteral("P.SPECODE")},
        {"PASSWORD", QStringLiteral("P.CYPHCODE")},
        {"KASAKARTNO", QStringLiteral("PH.FINANSMANKASA")},
        {"DEPO", QStringLiteral("PH.DEPO")},
        {"KAPASITE", QStringLiteral("PH.KAPASITE")},
        {"BELGEBASLIK", prefix},
        {"FATURANO", faturaNo},
        {"SATISLIMITI", QStringLiteral("PH.SATISLIMITI")},
    });
    // The inner join leaves out a salesperson who has no row in the helper table. helperTable goes
    // into the text as it is, so it must be a complete table name.
    return QStringLiteral("SELECT %1 FROM LG_SLSMAN P"
                          " INNER JOIN %2 PH ON PH.PERSONEL = P.LOGICALREF WHERE P.FIRMNR = %3 ORDER BY P.LOGICALREF")
        .arg(columns, helperTable, m_tables.firmNr());
}

QString LogoDownloadSql::envanter() const
{
    // There is no condition on INVENNO, so rows below 0, which stokPage() sums, would appear here
    // under their own DEPOID. They must not be added to the warehouses' quantities without a look
    // at that sign.
    return QStringLiteral("SELECT D.STOCKREF AS STOKID, D.INVENNO AS DEPOID, SUM(D.ONHAND) AS ENVANTER FROM %1 D"
                          " GROUP BY D.STOCKREF, D.INVENNO")
        .arg(m_tables.totals(QStringLiteral("STINVTOT")));
}

QString LogoDownloadSql::bankalar() const
{
    QString where;
    // The empty alias leaves the filter's column unqualified, which works because the query reads
    // a single table.
    const QString filter = m_filters.banka(QString());
    // With GO 2 the filter is the only condition and must bring the WHERE itself; otherwise
    // CARDTYPE = 5 opens it and the filter follows with AND.
    if (m_tables.logoGO2())
        where = whereFilter(filter);
    else
        where = QStringLiteral(" WHERE CARDTYPE = 5") + andFilter(filter);
    return QStringLiteral("SELECT %1 FROM %2%3")
        .arg(recordColumnsOf<records::TBankaRecord>({
                 {"BANKAKODU", QStringLiteral("CODE")},
                 {"BANKAADI", QStringLiteral("DEFINITION_")},
                 {"KARTNO", QStringLiteral("LOGICALREF")},
             }),
             m_tables.firm(QStringLiteral("BANKACC")), where);
}

QString LogoDownloadSql::kasalar() const
{
    // The cash desk's CODE is sent as KASAADI and its NAME as ACIKLAMA. DELETED is a constant 0,
    // and every row of the table is read.
    return QStringLiteral("SELECT LOGICALREF AS KARTNO, CODE AS KASAADI, NAME AS ACIKLAMA, 0 AS DELETED,"
                          " GETDATE() AS KAYITTARIHI FROM %1")
        .arg(m_tables.firm(QStringLiteral("KSCARD")));
}

QString LogoDownloadSql::talepSatislari(qint32 depoId, qint32 personelId, int daysBack) const
{
    // Style 104 writes both dates as dd.mm.yyyy, so the time of day drops out and a whole calendar
    // day matches; daysBack 0 is today. TRCODE 8 with IOCODE 3 are the codes LogoFaturaKind gives
    // a sale to a customer and a sales waybill. A stock sold in two units gives two rows, as
    // quantities of different units cannot be added.
    return QStringLiteral("SET DATEFORMAT DMY  SELECT H.UOMREF AS BIRIMID, H.STOCKREF AS STOKID, SUM(H.AMOUNT) AS"
                          " MIKTAR FROM %1 H WHERE H.TRCODE = 8 AND H.IOCODE = 3"
                          " AND CONVERT(VARCHAR, H.DATE_, 104) = CONVERT(VARCHAR, GETDATE() - %2, 104)"
                          " AND H.SOURCEINDEX = %3 AND H.SALESMANREF = %4 GROUP BY H.UOMREF, H.STOCKREF")
        .arg(m_tables.period(QStringLiteral("STLINE")))
        .arg(daysBack)
        .arg(depoId)
        .arg(personelId);
}

QString LogoDownloadSql::counts() const
{
    const QString firmNr = m_tables.firmNr();
    // Each count is a subquery of its own, so an empty table gives 0 and the row still comes.
    // BIRIM counts a unit once for each stock that uses its set, the same pairs birimPage() lists,
    // and not once per unit. PICTURE is a constant 0.
    return QStringLiteral("SELECT (SELECT COUNT(*) FROM %1 WHERE CARDTYPE <> 22) AS CARI, 0 AS PICTURE,"
                          " (SELECT COUNT(*) FROM %2 WHERE CLASSTYPE = 0) AS STOK,"
                          " (SELECT COUNT(*) FROM %3 Birim LEFT OUTER JOIN %2 Stok ON Stok.UNITSETREF ="
                          " Birim.UNITSETREF WHERE ISNULL(Stok.LOGICALREF, 0) > 0) AS BIRIM,"
                          " (SELECT COUNT(*) FROM LG_SLSMAN WHERE FIRMNR = %4) AS PERSONEL,"
                          " (SELECT COUNT(*) FROM L_CAPIWHOUSE WHERE FIRMNR = %4) AS DEPO,"
                          " (SELECT COUNT(*) FROM %5) AS KASA, (SELECT COUNT(*) FROM %6%7) AS BANKA")
        .arg(m_tables.firm(QStringLiteral("CLCARD")), m_tables.firm(QStringLiteral("ITEMS")),
             m_tables.firm(QStringLiteral("UNITSETL")), firmNr, m_tables.firm(QStringLiteral("KSCARD")),
             m_tables.firm(QStringLiteral("BNCARD")), whereFilter(m_filters.banka(QString())));
}

} // namespace vl::server
