/*
 * Builds SELECT texts for SQL Server as strings; nothing here opens a connection or runs a query.
 * LogoTables supplies the names of the firm and period tables, which go into numbered
 * placeholders. Filter texts pass through LogoValues::text, numeric keys through QString::number,
 * and the column choices of the stock lists through stockListColumn. Small helpers hold the pieces
 * that several statements must share: the customer condition, the salesperson's name, the price
 * priority and the stock on hand. The only state is m_tables, so the methods may be called in any
 * order.
 */
#include "logo/LogoListSql.h"

#include "logo/LogoValues.h"

#include "adapters/base/LogIslemAdlari.h"
#include "store/AdapterError.h"

#include <array>
#include <utility>

namespace vl::server {

namespace {

// A statement that uses this must give LG_SLSMAN the alias P. Where the outer join finds no
// salesperson both parts are NULL, and with SQL Server's default settings ADSOYAD is then NULL
// too.
const QString kAdSoyad = QStringLiteral("P.CODE + ' ' + P.DEFINITION_ AS ADSOYAD");

// The region editor stores the customers ticked in the picker by reading
// them back by key: the read names the same cards by the same key and keeps
// only the picker's "a real customer" condition, so every customer offered
// is read back.
const QString kCustomerKey = QStringLiteral("C.LOGICALREF");
// Has to stand after kCustomerKey: both strings are built in the order of their definitions, and
// the reverse order would read one that is not constructed yet.
const QString kRealCustomer = kCustomerKey + QStringLiteral(" > 1");

// op brings its own opening bracket and the closing one is added here: " NOT IN(" with the keys
// "5, 9" gives " AND C.LOGICALREF NOT IN(5, 9)". Empty keys give no condition at all, because IN()
// is a syntax error in T-SQL; the statement then covers every customer its other conditions let
// through.
QString customerKeys(const QString& op, const QString& keys)
{
    return keys.isEmpty() ? QString() : QStringLiteral(" AND ") + kCustomerKey + op + keys + QLatin1Char(')');
}

// Turns price groups counted from 1 into PRIORITY values counted from 0 and pulls outliers to the
// nearer end: 1 gives 0, 3 gives 2, 0 gives 0 and 9 gives 3.
int priority(int fiyatGrubu)
{
    return fiyatGrubu < 1 ? 0 : (fiyatGrubu > 4 ? 3 : fiyatGrubu - 1);
}

} // namespace

// No method changes m_tables afterwards, so the firm and period an object writes into its texts
// are settled here.
LogoListSql::LogoListSql(LogoTables tables)
    : m_tables(std::move(tables))
{
}

// Gives a scalar subquery for a column list, not a whole statement. stock is an expression of the
// outer query, such as Stok.LOGICALREF; warehouseCondition is an operator with its operand: "= 3"
// sums the rows whose INVENNO is 3, "< 0" those where it is negative. SUM over no rows is NULL,
// which ISNULL turns into 0.
QString LogoListSql::onHand(const QString& stock, const QString& warehouseCondition) const
{
    return QStringLiteral("ISNULL((SELECT SUM(T.ONHAND) FROM %1 T WHERE T.STOCKREF = %2 AND T.INVENNO %3), 0)")
        .arg(m_tables.period(QStringLiteral("STINVTOT")), stock, warehouseCondition);
}

// TOTTYP is tested in the outer join and not in WHERE, so a customer without a totals row stays in
// the list with a balance of 0. BAKIYE is debit less credit: 150.50 and 200 give -49.50.
QString LogoListSql::selectCari(const QString& keys) const
{
    return QStringLiteral("SELECT C.LOGICALREF AS KARTNO, CAST(0 AS SMALLINT) AS ISSEL, C.CODE AS FIRMAKODU,"
                          " C.DEFINITION_ AS FIRMAUNVANI, C.DEFINITION_ AS FIRMAADI, C.SPECODE AS KOD1,"
                          " C.SPECODE2 AS KOD2, C.SPECODE3 AS KOD3, C.SPECODE4 AS KOD4, C.SPECODE5 AS KOD5,"
                          " ROUND((ISNULL(T.DEBIT, 0) - ISNULL(T.CREDIT, 0)), 2) AS BAKIYE FROM %1 C"
                          " LEFT OUTER JOIN %2 T ON T.CARDREF = C.LOGICALREF AND T.TOTTYP = 1"
                          " WHERE C.CARDTYPE <> 22 AND C.ACTIVE = 0 AND %3")
               .arg(m_tables.firm(QStringLiteral("CLCARD")), m_tables.period(QStringLiteral("GNTOTCL")), kRealCustomer)
        + customerKeys(QStringLiteral(" NOT IN("), keys);
}

// Leaves out the picker's CARDTYPE and ACTIVE tests, so a stored customer whose card has since
// become inactive is still read back.
QString LogoListSql::readCari(const QString& keys) const
{
    return QStringLiteral("SELECT C.LOGICALREF AS KARTNO, C.CODE AS FIRMAKODU, C.DEFINITION_ AS FIRMAADI,"
                          " C.DEFINITION_ AS FIRMAUNVANI FROM %1 C WHERE %2")
               .arg(m_tables.firm(QStringLiteral("CLCARD")), kRealCustomer)
        + customerKeys(QStringLiteral(" IN("), keys);
}

// ISNULL lets one comparison drop both NULL and empty names. The table name carries no firm, hence
// the FIRMNR condition.
QString LogoListSql::selectPersonel() const
{
    return QStringLiteral("SELECT LOGICALREF AS KARTNO, SPECODE AS ADSOYAD FROM LG_SLSMAN"
                          " WHERE ISNULL(SPECODE, '') <> '' AND FIRMNR = ")
        + m_tables.firmNr();
}

// The stock is a subquery and not a join, so a card without stock rows is still listed, with
// ENVANTER 0.
QString LogoListSql::selectStok() const
{
    return QStringLiteral("SELECT Stok.LOGICALREF AS KARTNO, Stok.CODE AS STOKKODU, Stok.NAME AS CINSI, %1 AS ENVANTER"
                          " FROM %2 Stok WHERE Stok.CARDTYPE <> 22")
        .arg(onHand(QStringLiteral("Stok.LOGICALREF"), QStringLiteral("< 0")), m_tables.firm(QStringLiteral("ITEMS")));
}

QString LogoListSql::userNames()
{
    return QStringLiteral(
        "SELECT LOGICALREF AS ID, SPECODE AS USERNAME, NULL AS PASS, SPECODE AS FULLNAME FROM LG_SLSMAN");
}

QString LogoListSql::selectBanka() const
{
    return QStringLiteral("SELECT LOGICALREF AS IND, CODE AS KOD, DEFINITION_ AS ADI FROM ")
        + m_tables.firm(QStringLiteral("BNCARD"));
}

// IND is the warehouse number NR, not a LOGICALREF as in selectBanka and selectKasa. faturaBaslik
// matches SOURCEINDEX with this same number.
QString LogoListSql::selectDepo() const
{
    return QStringLiteral("SELECT NR AS IND, NAME AS DEPOADI, NAME AS DEPOKODU FROM L_CAPIWHOUSE WHERE FIRMNR = ")
        + m_tables.firmNr();
}

QString LogoListSql::selectKasa() const
{
    return QStringLiteral("SELECT LOGICALREF AS IND, CODE AS SUBEADI, NAME AS KASAADI, NAME AS ACIKLAMA FROM ")
        + m_tables.firm(QStringLiteral("KSCARD"));
}

// The join runs over the unit set, so a card appears once for each unit of its set: three units
// give three rows. DEPO is computed per card, so those three rows repeat the same figure.
QString LogoListSql::selectBirim() const
{
    return QStringLiteral(
               "SELECT Birim.LOGICALREF AS BIRIMKARTNO, Stok.LOGICALREF AS STOKKARTNO, Stok.CODE AS STOKKODU,"
               " Stok.NAME AS CINSI, Birim.CODE AS BIRIMADI, %1 AS DEPO FROM %2 Birim"
               " INNER JOIN %3 Stok ON Stok.UNITSETREF = Birim.UNITSETREF")
        .arg(onHand(QStringLiteral("Stok.LOGICALREF"), QStringLiteral("< 0")),
             m_tables.firm(QStringLiteral("UNITSETL")), m_tables.firm(QStringLiteral("ITEMS")));
}

// A column name cannot be sent as a text literal, so callers pass an index and only names from
// this table reach the SQL. Index 4 gives SPECODE3; 13 throws.
QString LogoListSql::stockListColumn(int index)
{
    static const std::array<const char*, 13> kColumns{"SPECODE",  "SPECODE2", "SPECODE", "SPECODE2", "SPECODE3",
                                                      "SPECODE4", "SPECODE5", "SPECODE", "SPECODE",  "SPECODE2",
                                                      "SPECODE3", "SPECODE4", "SPECODE5"};
    // Tested before the conversion to an unsigned size below, where -1 would become a huge offset.
    if (index < 0 || index >= static_cast<int>(kColumns.size()))
        throw AdapterError(QStringLiteral("stock-list column %1 does not exist (0 to 12)").arg(index));
    return QLatin1String(kColumns[std::size_t(index)]);
}

// stokList(4, 2, "A") selects the distinct SPECODE3 values of the cards whose SPECODE is A. The
// sort column is the selected one because SQL Server refuses to order a DISTINCT result by a
// column outside the select list.
QString LogoListSql::stokList(int grupFld, int filterFld, const QString& value) const
{
    const QString grup = stockListColumn(grupFld);
    return QStringLiteral("SELECT DISTINCT(%1) AS GRUPADI FROM %2 WHERE %3 = %4 ORDER BY %1")
        .arg(grup, m_tables.firm(QStringLiteral("ITEMS")), stockListColumn(filterFld), LogoValues::text(value));
}

// The condition on G is written even when G is empty and then compares with an empty text, whereas
// stoklar drops it. The filter column comes before the group column in the text, the reverse of
// the parameter order.
QString LogoListSql::stokAltGrup(int altGrupFld, int grupFld, int filterFld, const QString& value,
                                 const QString& G) const
{
    const QString alt = stockListColumn(altGrupFld);
    return QStringLiteral("SELECT DISTINCT(%1) AS GRUPADI FROM %2 WHERE %3 = %4 AND %5 = %6 ORDER BY %1")
        .arg(alt, m_tables.firm(QStringLiteral("ITEMS")), stockListColumn(filterFld), LogoValues::text(value),
             stockListColumn(grupFld), LogoValues::text(G));
}

// stoklar(4, 2, "A", "B", 2) filters on Stok.SPECODE = A and Stok.SPECODE3 = B, takes prices of
// PRIORITY 1 and sorts by Stok.SPECODE3. G is compared with the sub-group column, not with a main
// group.
QString LogoListSql::stoklar(int altGrupFld, int filterFld, const QString& value, const QString& G,
                             int fiyatGrubu) const
{
    // The Stok. prefix ties the column to the item card, as the statement joins further tables
    // that could have a column of the same name.
    const QString alt = QStringLiteral("Stok.") + stockListColumn(altGrupFld);
    QString where =
        QStringLiteral("Stok.") + stockListColumn(filterFld) + QStringLiteral(" = ") + LogoValues::text(value);
    if (!G.isEmpty())
        where += QStringLiteral(" AND ") + alt + QStringLiteral(" = ") + LogoValues::text(G);
    // The price conditions belong to the outer join. Moved into WHERE they would drop the units
    // that have no price in this group.
    return QStringLiteral(
               "SELECT Birim.LOGICALREF AS BIRIMKARTNO, 0 AS KDVDAHIL, Stok.VAT AS KDV,"
               " Stok.LOGICALREF AS STOKKARTNO, Stok.NAME AS CINSI, Birim.CODE AS BIRIMADI, Stok.SPECODE,"
               " Stok.SPECODE2, Stok.SPECODE3, Stok.SPECODE4, Stok.SPECODE5, %1 AS FIYATI, NULL AS RESIM"
               " FROM %2 Birim INNER JOIN %3 Stok ON Stok.UNITSETREF = Birim.UNITSETREF"
               " LEFT OUTER JOIN %4 Fiat ON Fiat.CARDREF = Stok.LOGICALREF AND Fiat.UOMREF = Birim.LOGICALREF"
               " AND Fiat.PTYPE = 2 AND Fiat.PRIORITY = %5 WHERE %6 ORDER BY %7")
        .arg(LogoValues::netPrice(QStringLiteral("Fiat"), QStringLiteral("Stok.VAT")),
             m_tables.firm(QStringLiteral("UNITSETL")), m_tables.firm(QStringLiteral("ITEMS")),
             m_tables.firm(QStringLiteral("PRCLIST")), QString::number(priority(fiyatGrubu)), where, alt);
}

// Reads one unit of one card; a unit outside the card's unit set gives no row. CARPAN is CONVFACT2
// over CONVFACT1, so 12 over 1 gives 12, and is NULL when the card has no conversion row for the
// unit. LINENR = 1 keeps further barcodes of the unit from multiplying the row, and standing in
// the join it keeps units without a barcode.
QString LogoListSql::pcposStok(qint32 birimKNo, qint32 stokId, int fiyatGrubu) const
{
    return QStringLiteral(
               "SELECT Birim.LOGICALREF AS BIRIMKARTNO, 0 AS KDVDAHIL, Stok.VAT AS KDV,"
               " Barkod.BARCODE AS BARKOD, Stok.LOGICALREF AS STOKKARTNO, Stok.CODE AS STOKKODU,"
               " Stok.NAME AS CINSI, Birim.CODE AS BIRIMADI, CARPAN.CONVFACT2 / CARPAN.CONVFACT1 AS CARPAN,"
               " %1 AS DEPO, 0 AS SATISINDIRIM, %2 AS FIYATI FROM %3 Birim"
               " INNER JOIN %4 Stok ON Stok.UNITSETREF = Birim.UNITSETREF"
               " LEFT OUTER JOIN %5 CARPAN ON CARPAN.UNITLINEREF = Birim.LOGICALREF"
               " AND CARPAN.ITEMREF = Stok.LOGICALREF"
               " LEFT OUTER JOIN %6 Barkod ON Barkod.UNITLINEREF = Birim.LOGICALREF"
               " AND Barkod.ITEMREF = Stok.LOGICALREF AND Barkod.LINENR = 1"
               " LEFT OUTER JOIN %7 Fiat ON Fiat.CARDREF = Stok.LOGICALREF AND Fiat.UOMREF = Birim.LOGICALREF"
               " AND Fiat.PTYPE = 2 AND Fiat.PRIORITY = %8 WHERE Birim.LOGICALREF = %9")
               .arg(onHand(QStringLiteral("Stok.LOGICALREF"), QStringLiteral("< 0")),
                    LogoValues::netPrice(QStringLiteral("Fiat"), QStringLiteral("Stok.VAT")),
                    m_tables.firm(QStringLiteral("UNITSETL")), m_tables.firm(QStringLiteral("ITEMS")),
                    m_tables.firm(QStringLiteral("ITMUNITA")), m_tables.firm(QStringLiteral("UNITBARCODE")),
                    m_tables.firm(QStringLiteral("PRCLIST")), QString::number(priority(fiyatGrubu)),
                    QString::number(birimKNo))
        + QStringLiteral(" AND Stok.LOGICALREF = ") + QString::number(stokId);
}

// The two dates are subqueries so that a customer's many invoices and account lines do not
// multiply the row. MAX over no rows is NULL, so a customer without documents is still found, with
// empty dates; RISKLIMITI is likewise NULL without a CLRNUMS row.
QString LogoListSql::findCari(qint32 cariId) const
{
    return QStringLiteral(
               "SELECT C.CODE AS FIRMAKODU, C.DEFINITION_ AS FIRMAADI, C.SPECODE AS KOD1, C.SPECODE2 AS KOD2,"
               " C.SPECODE3 AS KOD3, C.SPECODE4 AS KOD4, C.SPECODE5 AS KOD5,"
               " ROUND((ISNULL(T.DEBIT, 0) - ISNULL(T.CREDIT, 0)), 2) AS BAKIYE,"
               " R.ACCRISKLIMIT AS RISKLIMITI,"
               " (SELECT MAX(F.DATE_) FROM %1 F WHERE F.CLIENTREF = C.LOGICALREF) AS SONFATURATARIHI,"
               " (SELECT MAX(L.DATE_) FROM %2 L WHERE L.CLIENTREF = C.LOGICALREF) AS SONODEMETARIHI"
               " FROM %3 C LEFT OUTER JOIN %4 T ON T.CARDREF = C.LOGICALREF AND T.TOTTYP = 1"
               " LEFT OUTER JOIN %5 R ON R.CLCARDREF = C.LOGICALREF WHERE C.LOGICALREF = %6")
        .arg(m_tables.period(QStringLiteral("INVOICE")), m_tables.period(QStringLiteral("CLFLINE")),
             m_tables.firm(QStringLiteral("CLCARD")), m_tables.period(QStringLiteral("GNTOTCL")),
             m_tables.period(QStringLiteral("CLRNUMS")), QString::number(cariId));
}

// Barcodes are not limited to LINENR 1 as in pcposStok: a unit with two barcodes gives two rows,
// and one without any gives a row with BARKOD NULL.
QString LogoListSql::stokData(qint32 stokId) const
{
    return QStringLiteral("SELECT Stok.CODE AS STOKKODU, Stok.NAME AS CINSI, Birim.NAME AS BIRIMADI,"
                          " Barkod.BARCODE AS BARKOD, Stok.NAME2 AS ACIKLAMA2, Stok.NAME3 AS ACIKLAMA3 FROM %1 Stok"
                          " LEFT OUTER JOIN %2 Birim ON Birim.UNITSETREF = Stok.UNITSETREF"
                          " LEFT OUTER JOIN %3 Barkod ON Barkod.ITEMREF = Stok.LOGICALREF"
                          " AND Barkod.UNITLINEREF = Birim.LOGICALREF WHERE Stok.LOGICALREF = %4")
        .arg(m_tables.firm(QStringLiteral("ITEMS")), m_tables.firm(QStringLiteral("UNITSETL")),
             m_tables.firm(QStringLiteral("UNITBARCODE")), QString::number(stokId));
}

// Joins the price list twice, as Fiat for PTYPE 2 and as AFiat for PTYPE 1, so that both prices
// land in one row and either may be missing. PRIORITY 0 is what priority() gives for price group
// 1. DEPO counts only warehouse depoId, unlike the "< 0" condition of the stock lists.
QString LogoListSql::fiyatGor(qint32 birimId, qint32 stokId, qint32 depoId) const
{
    const QString prclist = m_tables.firm(QStringLiteral("PRCLIST"));
    return QStringLiteral(
               "SELECT Stok.LOGICALREF AS STOKKARTNO, Birim.LOGICALREF AS BIRIMKARTNO, '' AS GRUPADI,"
               " '' AS ALTGRUP, Stok.CODE AS STOKKODU, Stok.NAME AS CINSI, Birim.CODE AS BIRIMADI,"
               " %1 AS FIYATI, %2 AS ALISFIYATI, Stok.SPECODE AS KOD1, Stok.SPECODE2 AS KOD2,"
               " Stok.SPECODE3 AS KOD3, Stok.SPECODE4 AS KOD4, Stok.SPECODE5 AS KOD5, %3 AS DEPO"
               " FROM %4 Birim INNER JOIN %5 Stok ON Stok.UNITSETREF = Birim.UNITSETREF"
               " LEFT OUTER JOIN %6 Fiat ON Fiat.CARDREF = Stok.LOGICALREF AND Fiat.UOMREF = Birim.LOGICALREF"
               " AND Fiat.PTYPE = 2 AND Fiat.PRIORITY = 0"
               " LEFT OUTER JOIN %6 AFiat ON AFiat.CARDREF = Stok.LOGICALREF"
               " AND AFiat.UOMREF = Birim.LOGICALREF AND AFiat.PTYPE = 1 AND AFiat.PRIORITY = 0"
               " WHERE Birim.LOGICALREF = %7 AND Stok.LOGICALREF = %8")
        .arg(LogoValues::netPrice(QStringLiteral("Fiat"), QStringLiteral("Stok.VAT")),
             LogoValues::netPrice(QStringLiteral("AFiat"), QStringLiteral("Stok.VAT")),
             onHand(QStringLiteral("Stok.LOGICALREF"), QStringLiteral("= ") + QString::number(depoId)),
             m_tables.firm(QStringLiteral("UNITSETL")), m_tables.firm(QStringLiteral("ITEMS")), prclist,
             QString::number(birimId), QString::number(stokId));
}

// talep goes into the text as it stands, neither quoted nor checked, so it must be a table name
// the adapter itself has formed. The same holds for the table parameters of the reports below.
QString LogoListSql::talepBaslik(const QString& talep)
{
    return QStringLiteral("SELECT B.ID, B.SENDSERVER, B.TARIH, ") + kAdSoyad + QStringLiteral(" FROM ") + talep
        + QStringLiteral(" B LEFT OUTER JOIN LG_SLSMAN P ON P.LOGICALREF = B.PLASIYER");
}

// Outer joins keep a request line whose unit or card no longer exists; its names are then NULL and
// MIKTAR is still shown.
QString LogoListSql::talepDetay(const QString& talep) const
{
    return QStringLiteral("SELECT Stok.NAME AS CINSI, Birim.CODE AS BIRIMADI, T.MIKTAR FROM %1 T"
                          " LEFT OUTER JOIN %2 Birim ON Birim.LOGICALREF = T.BIRIMID"
                          " LEFT OUTER JOIN %3 Stok ON Stok.LOGICALREF = T.STOKID")
        .arg(talep, m_tables.firm(QStringLiteral("UNITSETL")), m_tables.firm(QStringLiteral("ITEMS")));
}

// TARIH is split into a day and a time column. The sort names Z.TARIH, the table's full value and
// not the day alias, so visits of one day stay in order of time.
QString LogoListSql::ziyaret(const QString& table) const
{
    return QStringLiteral("SELECT Z.ID, Z.PERSONEL, %1, C.DEFINITION_ AS FIRMAADI, Z.ACIKLAMA,"
                          " CONVERT(DATE, Z.TARIH) AS TARIH, CONVERT(TIME, Z.TARIH) AS SAAT FROM %2 Z"
                          " LEFT OUTER JOIN LG_SLSMAN P ON P.LOGICALREF = Z.PERSONEL"
                          " LEFT OUTER JOIN %3 C ON C.LOGICALREF = Z.CARIID ORDER BY Z.TARIH")
        .arg(kAdSoyad, table, m_tables.firm(QStringLiteral("CLCARD")));
}

// A position without a matching customer or salesperson is kept, with NULL names.
QString LogoListSql::gpsData(const QString& table) const
{
    return QStringLiteral("SELECT %1, C.DEFINITION_ AS FIRMAADI, G.LONGITUDE, G.LATITUDE,"
                          " CONVERT(DATE, G.TARIH) AS TARIH, CONVERT(TIME, G.TARIH) AS SAAT FROM %2 G"
                          " LEFT OUTER JOIN LG_SLSMAN P ON P.LOGICALREF = G.PLASIYER"
                          " LEFT OUTER JOIN %3 C ON C.LOGICALREF = G.CARIID ORDER BY G.TARIH")
        .arg(kAdSoyad, table, m_tables.firm(QStringLiteral("CLCARD")));
}

// logIslemAdiCase supplies the SQL expression that turns L.MODUL into ISLEMADI. All placeholders
// are filled by a single arg call, so a percent sign inside an inserted piece is not taken for
// another placeholder.
QString LogoListSql::logData(const QString& table) const
{
    return QStringLiteral("SELECT %1 AS ISLEMADI, L.ID, %2, C.DEFINITION_ AS FIRMAADI, L.LONGITUDE, L.LATITUDE,"
                          " L.TOPLAMMIKTAR, CONVERT(DATE, L.TARIH) AS TARIH, CONVERT(TIME, L.TARIH) AS SAAT,"
                          " CAST(L.ISLEMTUTARI AS DECIMAL(18, 4)) AS ISLEMTUTARI FROM %3 L"
                          " LEFT OUTER JOIN LG_SLSMAN P ON P.LOGICALREF = L.PLASIYER"
                          " LEFT OUTER JOIN %4 C ON C.LOGICALREF = L.CARIID ORDER BY L.TARIH")
        .arg(logIslemAdiCase(QStringLiteral("L.MODUL")), kAdSoyad, table, m_tables.firm(QStringLiteral("CLCARD")));
}

QString LogoListSql::firmaNames()
{
    return QStringLiteral("SELECT NR AS ID, NAME AS FIRMAADI FROM L_CAPIFIRM");
}

// Style 104 writes days as dd.mm.yyyy, so a calendar year reads "01.01.2024 - 31.12.2024". Periods
// of all firms are returned, and FIRMANO tells whose each one is.
QString LogoListSql::donemNames()
{
    return QStringLiteral("SELECT NR AS ID, FIRMNR AS FIRMANO, Convert(VarChar, BEGDATE, 104) + ' - '"
                          " + Convert(VarChar, ENDDATE, 104) AS DONEMADI FROM L_CAPIPERIOD");
}

// TUTARI is the discounted total plus VAT: 100 and 20 give 120. The warehouse join also needs the
// firm number, since L_CAPIWHOUSE holds several firms and a number found in two of them would
// double the invoice.
QString LogoListSql::faturaBaslik(int tip) const
{
    // Follows the last join condition directly, so a filter must begin with a blank. For any other
    // tip it stays empty and the statement ends after the join.
    QString where;
    if (tip == 0)
        where = QStringLiteral(" WHERE F.TRCODE = 1");
    else if (tip == 1)
        where = QStringLiteral(" WHERE F.TRCODE IN(8)");
    return QStringLiteral(
               "SELECT F.LOGICALREF AS ID, F.DATE_ AS TARIH, F.FICHENO AS BELGENO, F.SPECODE AS KOD1,"
               " F.TOTALVAT AS KDVTUTARI, F.TOTALDISCOUNTED + F.TOTALVAT AS TUTARI,"
               " F.CAPIBLOCK_CREADEDDATE AS KAYITTARIHI, P.CODE AS PERSONEL, W.NAME AS DEPO,"
               " F.SOURCEINDEX AS DEPOID, F.CLIENTREF AS FIRMAID, C.CODE AS FIRMAKODU,"
               " C.DEFINITION_ AS FIRMAADI FROM %1 F LEFT OUTER JOIN LG_SLSMAN P ON P.LOGICALREF = F.SALESMANREF"
               " LEFT OUTER JOIN L_CAPIWHOUSE W ON W.NR = F.SOURCEINDEX AND W.FIRMNR = %2"
               " LEFT OUTER JOIN %3 C ON C.LOGICALREF = F.CLIENTREF%4")
        .arg(m_tables.period(QStringLiteral("INVOICE")), m_tables.firmNr(), m_tables.firm(QStringLiteral("CLCARD")),
             where);
}

// BASLIKID holds the key that faturaBaslik returns as ID, which is how lines and headers are put
// together. A line whose STOCKREF or UOMREF matches no card is kept with NULL names.
QString LogoListSql::faturaDetay(int tip) const
{
    QString where;
    if (tip == 0)
        where = QStringLiteral(" WHERE L.TRCODE = 1");
    else if (tip == 1)
        where = QStringLiteral(" WHERE L.TRCODE IN(7, 8)");
    return QStringLiteral("SELECT L.INVOICEREF AS BASLIKID, L.STOCKREF AS STOKID, L.UOMREF AS BIRIMID,"
                          " Stok.CODE AS STOKKODU, Stok.NAME AS CINSI, L.AMOUNT AS MIKTARI, Birim.CODE AS BIRIMADI,"
                          " L.VAT AS KDV, L.VATAMNT AS KDVTUTARI, L.PRICE AS FIYATI FROM %1 L"
                          " LEFT OUTER JOIN %2 Stok ON Stok.LOGICALREF = L.STOCKREF"
                          " LEFT OUTER JOIN %3 Birim ON Birim.LOGICALREF = L.UOMREF%4")
        .arg(m_tables.period(QStringLiteral("STLINE")), m_tables.firm(QStringLiteral("ITEMS")),
             m_tables.firm(QStringLiteral("UNITSETL")), where);
}

} // namespace vl::server
