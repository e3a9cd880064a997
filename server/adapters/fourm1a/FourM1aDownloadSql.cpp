/*
 * Composes the SELECT texts of the downloads, the counts and the editors' lists from shared
 * pieces. For customers, stock cards and units, a page and a rows method call the same private
 * builder and differ only in the limit and, for the first two, the outer sort. The conditions are
 * constants bound to the table aliases F and S, so a query using them must name its tables that
 * way. The builders put the column expressions, conditions and filters together in a single arg()
 * call, which keeps inserted text from being searched for markers again.
 */
#include "FourM1aDownloadSql.h"

#include "adapters/base/RecordColumns.h"
#include "records/RecordLayouts.h"
#include "store/AdapterError.h"

#include <QStringList>

namespace vl::server {

namespace {

// NULL counts as active in both tests: a missing IDPERSONEL becomes -1, which is below 1, and a
// missing DURUMU becomes 0. An IDPERSONEL of 5 shuts the row out.
const QString kActiveCari = QStringLiteral("COALESCE(F.IDPERSONEL, -1) < 1 AND COALESCE(F.DURUMU, 0) = 0");
// A NULL flag means active. This also holds when S comes from an outer join that found no card.
const QString kActiveStok = QStringLiteral("COALESCE(S.AKTIFSTOK, 1) = 1");
// The database server's date.
const QString kToday = QStringLiteral("CURRENT_DATE");
// The main unit of stock card S: the unit named as the card's BIRIMI (the
// lowest key should a card carry that name twice). "+ 0" keeps Firebird from
// finding the minimum by walking the key index from its start, which made
// every card cost a scan of all the units before it.
const QString kAnaBirim = QStringLiteral(
    "(SELECT MIN(AB.IDSTOKBIRIMLERI + 0) FROM STOKBIRIMLERI AB WHERE AB.IDSTOK = S.IDSTOK AND AB.BIRIM = S.BIRIMI)");

// A text constant as VARCHAR: through QIBASE a CHAR literal comes back
// padded with blanks to four bytes a character.
QString textConstant(const char* text)
{
    // Decoding first makes size() count characters and not UTF-8 bytes, so the five letters of the
    // DINI constant give VARCHAR(5). Quotes are not doubled, so the text must not contain any.
    const QString t = QString::fromUtf8(text);
    return QStringLiteral("CAST('%1' AS VARCHAR(%2))").arg(t).arg(t.size());
}

// "FIRST n " of a limited page.
QString first(int limit)
{
    // The blank at the end is needed because the column list follows directly in the SELECT; the
    // unlimited form passes an empty string in the same place.
    return QStringLiteral("FIRST %1 ").arg(limit);
}

// Holds the key marker itself, so it suits only statements run with a key. The comparison is
// strict, so the last row a device has is not sent again. The filter text is appended as it is and
// must bring its own " AND" or be empty.
QString cariWhere(const FourM1aFilters& filters)
{
    return kActiveCari + QStringLiteral(" AND F.IDFIRMALAR > ?") + filters.cari(QStringLiteral("F"));
}

// Has no key marker, unlike cariWhere, because the counts use it too. The stock and unit SELECTs
// add their own marker after it.
QString stokWhere(const FourM1aFilters& filters)
{
    return kActiveStok + filters.stok(QStringLiteral("S"));
}

// Units of active stock cards, as the unit download and its count read them.
const QString kBirimFrom = QStringLiteral("FROM STOKBIRIMLERI B LEFT OUTER JOIN STOKLAR S ON S.IDSTOK = B.IDSTOK");

} // namespace

// The inner SELECT picks the lowest keys above the marker. The sort is repeated outside because
// the order of a derived table is not guaranteed to survive in the outer SELECT.
QString FourM1aDownloadSql::cariPage(int limit, const FourM1aFilters& filters)
{
    return cariSelect(first(limit), QStringLiteral(" ORDER BY X.KARTNO"), filters);
}

// Both pieces are empty: no FIRST, and no outer sort that could make the server gather all rows
// before giving the first.
QString FourM1aDownloadSql::cariRows(const FourM1aFilters& filters)
{
    return cariSelect(QString(), QString(), filters);
}

// The inner SELECT reads and limits the customers, and the outer one only adds TLBAKIYE. A
// KULLANILANFIYAT of '3' gives FIYATGRUBU 3, while '1', NULL or an unlisted value gives 1. The
// parts of ADRES are each wrapped in COALESCE, since one NULL joined with || would wipe out the
// whole address.
QString FourM1aDownloadSql::cariSelect(const QString& first, const QString& outerOrder, const FourM1aFilters& filters)
{
    // The second list names fields the outer SELECT supplies; leaving TLBAKIYE out of it would put
    // the column in the result twice. FIRMAADI is cut to 64 characters while FIRMAUNVANI takes the
    // same source whole, so a name of 80 characters arrives as its first 64 and in full.
    const QString columns = recordColumnsOf<records::TCariRecord>(
        {
            {"FIRMAKODU", QStringLiteral("F.CARIKODU")},
            {"FIRMAADI", QStringLiteral("SUBSTRING(F.FIRMAADI FROM 1 FOR 64)")},
            {"FIRMAUNVANI", QStringLiteral("F.FIRMAADI")},
            {"YETKILI", QStringLiteral("F.YETKILI1")},
            {"FIRMATIPI", QStringLiteral("2")},
            {"KAYITTARIHI", kToday},
            {"BAKIYE", QStringLiteral("(SELECT FB.BAKIYE FROM FIRMABAKIYE(F.IDFIRMALAR) FB)")},
            {"VERGIDAIRESI", QStringLiteral("F.VERGIDAIRESI")},
            {"VERGINO", QStringLiteral("F.VERGINO")},
            {"KOD1", QStringLiteral("SUBSTRING(F.OZELKOD1 FROM 1 FOR 64)")},
            {"KOD2", QStringLiteral("SUBSTRING(F.OZELKOD2 FROM 1 FOR 64)")},
            {"KOD3", QStringLiteral("SUBSTRING(F.OZELKOD3 FROM 1 FOR 64)")},
            {"KOD4", QStringLiteral("SUBSTRING(F.OZELKOD4 FROM 1 FOR 64)")},
            {"EMAIL", QStringLiteral("F.EMAIL")},
            {"URL", QStringLiteral("F.WEB")},
            {"TELEFON1", QStringLiteral("F.TEL1")},
            {"TELEFON2", QStringLiteral("F.TEL2")},
            {"TELEFON3", QStringLiteral("F.CEPTEL1")},
            {"FAKS", QStringLiteral("F.FAX")},
            {"RISKLIMITI", QStringLiteral("F.RISKLIMITI")},
            {"SATISISKONTO", QStringLiteral("F.SATISISKONDO")},
            {"ALISISKONTO", QStringLiteral("F.ALISISKONDO")},
            {"KARTNO", QStringLiteral("F.IDFIRMALAR")},
            {"OPSIYONGUN", QStringLiteral("F.VADEGUNSAYISI")},
            {"ADRES", QStringLiteral("COALESCE(F.ADRESI, ' ') || COALESCE(F.ILCE, ' ') || COALESCE(F.IL, ' ')")},
            {"SEHIR", QStringLiteral("F.IL")},
            {"ILCE", QStringLiteral("F.ILCE")},
            {"FIYATGRUBU",
             QStringLiteral("CASE F.KULLANILANFIYAT WHEN '2' THEN 2 WHEN '3' THEN 3 WHEN '4' THEN 4 ELSE 1 END")},
        },
        {"TLBAKIYE"});
    // The balance procedure runs once a row; the outer SELECT copies it.
    return QStringLiteral("SELECT X.*, X.BAKIYE AS TLBAKIYE FROM (SELECT %1%2 FROM FIRMALAR F WHERE %3 "
                          "ORDER BY F.IDFIRMALAR) X%4")
        .arg(first, columns, cariWhere(filters), outerOrder);
}

// Limits and sorts as cariPage does, so the last KARTNO of a page serves as the key for the next.
QString FourM1aDownloadSql::stokPage(int limit, const FourM1aFilters& filters)
{
    return stokSelect(first(limit), QStringLiteral(" ORDER BY X.KARTNO"), filters);
}

QString FourM1aDownloadSql::stokRows(const FourM1aFilters& filters)
{
    return stokSelect(QString(), QString(), filters);
}

// STOKBAKIYE is called once a card in the inner SELECT, and the outer one splits its result by
// sign. A balance of 12 gives GIREN 12 and CIKAN 0; -3 gives GIREN 0 and CIKAN 3. Zero or NULL
// gives 0 in both.
QString FourM1aDownloadSql::stokSelect(const QString& first, const QString& outerOrder, const FourM1aFilters& filters)
{
    // GIREN and CIKAN are held back from the inner columns because they depend on ENVANTER, which
    // exists only once the inner SELECT has produced it.
    const QString columns = recordColumnsOf<records::TStokRecord>(
        {
            {"CINSI", QStringLiteral("S.URUNADI")},
            {"STOKKODU", QStringLiteral("S.URUNKODU")},
            {"KAYITTARIHI", kToday},
            {"KOD1", QStringLiteral("S.OZELKODU1")},
            {"KOD2", QStringLiteral("S.OZELKODU2")},
            {"KOD3", QStringLiteral("S.OZELKODU3")},
            {"KOD4", QStringLiteral("S.OZELKODU4")},
            {"KOD5", QStringLiteral("S.OZELKODU5")},
            {"ANABIRIM", kAnaBirim},
            {"KDV", QStringLiteral("S.KDV")},
            {"KDVDAHIL", QStringLiteral("S.KDVDURUM")},
            {"KARTNO", QStringLiteral("S.IDSTOK")},
            {"SATF1DTARIH", kToday},
            {"SATF2DTARIH", kToday},
            {"SATF3DTARIH", kToday},
            {"SATF4DTARIH", kToday},
            {"MALIYET", QStringLiteral("S.KALANSTOKMALIYET")},
        },
        {"GIREN", "CIKAN"});
    // The key test stands after the filters, and the inner sort on IDSTOK makes FIRST take the
    // lowest remaining keys and not arbitrary ones.
    return QStringLiteral("SELECT X.*, CASE WHEN X.ENVANTER > 0 THEN X.ENVANTER ELSE 0 END AS GIREN, "
                          "CASE WHEN X.ENVANTER < 0 THEN -X.ENVANTER ELSE 0 END AS CIKAN FROM (SELECT %1%2, "
                          "(SELECT SB.STOKBAKIYE FROM STOKBAKIYE(S.IDSTOK) SB) AS ENVANTER FROM STOKLAR S WHERE %3 "
                          "AND S.IDSTOK > ? ORDER BY S.IDSTOK) X%4")
        .arg(first, columns, stokWhere(filters), outerOrder);
}

// Needs no outer sort, unlike the other two page methods: birimSelect has no derived table, so its
// own ORDER BY is final.
QString FourM1aDownloadSql::birimPage(int limit, const FourM1aFilters& filters)
{
    return birimSelect(first(limit), filters);
}

QString FourM1aDownloadSql::birimRows(const FourM1aFilters& filters)
{
    return birimSelect(QString(), filters);
}

// The unit's key fills both KARTNO and EXTERNALDBIND and is also the paging key. STOKID is read
// from the joined card and not from the unit row.
QString FourM1aDownloadSql::birimSelect(const QString& first, const FourM1aFilters& filters)
{
    const QString columns = recordColumnsOf<records::TStokBirimRecord>({
        {"STOKID", QStringLiteral("S.IDSTOK")},
        {"KAYITTARIHI", kToday},
        // A unit may have several barcodes: it carries one, the alternative
        // barcodes download brings them all.
        {"BARKOD",
         QStringLiteral("(SELECT MIN(K.BARKOD) FROM STOKBARKOD K WHERE K.IDSTOK = B.IDSTOK AND "
                        "K.BIRIMI = B.BIRIM)")},
        {"BIRIMADI", QStringLiteral("B.BIRIM")},
        {"SATISFIYATI1", QStringLiteral("B.SATISFIYATI")},
        {"SATISFIYATI2", QStringLiteral("B.SATISFIYATI2")},
        {"SATISFIYATI3", QStringLiteral("B.SATISFIYATI3")},
        {"SATISFIYATI4", QStringLiteral("B.SATISFIYATI4")},
        {"ALISFIYATI1", QStringLiteral("B.ALISFIYATI")},
        {"CARPAN", QStringLiteral("B.CARPANI")},
        {"KARTNO", QStringLiteral("B.IDSTOKBIRIMLERI")},
        {"EXTERNALDBIND", QStringLiteral("B.IDSTOKBIRIMLERI")},
    });
    // The conditions test the card, while the marker and the sort use the unit. Because of the
    // outer join, a unit without a card passes the active test with a NULL STOKID. The count of
    // units uses the same FROM and conditions, so both treat such a unit alike.
    return QStringLiteral("SELECT %1%2 %3 WHERE %4 AND B.IDSTOKBIRIMLERI > ? ORDER BY B.IDSTOKBIRIMLERI")
        .arg(first, columns, kBirimFrom, stokWhere(filters));
}

// Reads the whole table at once, with no key marker. KOD is filled with the warehouse's name.
QString FourM1aDownloadSql::depolar()
{
    return QStringLiteral("SELECT %1 FROM DEPO D ORDER BY D.IDDEPO")
        .arg(recordColumnsOf<records::TDepoRecord>({
            {"KOD", QStringLiteral("D.DEPOADI")},
            {"ACIKLAMA", QStringLiteral("D.ACIKLAMA")},
            {"DELETED", QStringLiteral("0")},
            {"KAYITTARIHI", kToday},
            {"KARTNO", QStringLiteral("D.IDDEPO")},
        }));
}

// Only users flagged PLASIYER = 1 are read, the same test as in counts and selectPersonel. AD
// takes the login name KULNAME, whereas selectPersonel shows ADI and SOYADI. IDDEPO goes into both
// DEPOKARTNO and DEPO. Fields set to constants here are the same for every person.
QString FourM1aDownloadSql::personeller()
{
    return QStringLiteral("SELECT %1, K.PASS AS ERPPASSWORD FROM KULLANICILAR K WHERE K.PLASIYER = 1 ORDER BY K.IDKUL")
        .arg(recordColumnsOf<records::TPersonelRecord>({
            {"AD", QStringLiteral("K.KULNAME")},
            {"KULLANICIADI", QStringLiteral("K.KULNAME")},
            {"KARTNO", QStringLiteral("K.IDKUL")},
            {"DEPOKARTNO", QStringLiteral("K.IDDEPO")},
            {"DEPO", QStringLiteral("K.IDDEPO")},
            {"IADEDEPOKARTNO", QStringLiteral("K.IDIADEDEPO")},
            {"KASAKARTNO", QStringLiteral("K.IDKASA")},
            {"FIATGRUBU", QStringLiteral("1")},
            {"AKTIF", QStringLiteral("1")},
            {"ASKERLIKYAPTI", QStringLiteral("1")},
            {"UYRUGU", textConstant("TC")},
            {"DINI", textConstant("İSLAM")},
            {"ISEGIRISTARIHI", kToday},
            {"ISTENCIKISTARIHI", kToday},
            {"DOGUMTARIHI", kToday},
            {"VERTARIH", kToday},
            {"KAYITTARIHI", kToday},
            {"MAXISKONTO", QStringLiteral("0.00")},
            {"KAPASITE", QStringLiteral("0.00")},
        }));
}

// DOVIZID, KOMISYON and DELETED are written as 0 for every bank, not read from the table.
QString FourM1aDownloadSql::bankalar()
{
    return QStringLiteral("SELECT %1 FROM BANKA B ORDER BY B.IDBANKA")
        .arg(recordColumnsOf<records::TBankaRecord>({
            {"BANKAKODU", QStringLiteral("B.BANKAKODU")},
            {"BANKAADI", QStringLiteral("B.BANKAADI")},
            {"YETKILI", QStringLiteral("B.YETKILI")},
            {"TELEFON", QStringLiteral("B.BANKATEL")},
            {"HESAPNO", QStringLiteral("B.HESAPNO")},
            {"SUBE", QStringLiteral("B.SUBE")},
            {"DOVIZID", QStringLiteral("0")},
            {"KOMISYON", QStringLiteral("0")},
            {"DELETED", QStringLiteral("0")},
            {"KAYITTARIHI", kToday},
            {"KARTNO", QStringLiteral("B.IDBANKA")},
        }));
}

// Spells out its columns instead of using a record layout, so the aliases are the contract with
// the reader. ACIKLAMA carries the code KASAKODU.
QString FourM1aDownloadSql::kasalar()
{
    return QStringLiteral("SELECT K.IDKASALAR AS KARTNO, K.KASAADI, K.KASAKODU AS ACIKLAMA FROM KASALAR K "
                          "ORDER BY K.IDKASALAR");
}

// One row a barcode, so a unit with three barcodes appears three times. The unit is found by card
// and unit name together, since the name alone repeats across cards; a barcode with no such unit
// has a NULL BIRIMKARTNO. S stands for STOKBARKOD here, so the shared stock conditions cannot be
// added as they are.
QString FourM1aDownloadSql::muadilKodlar()
{
    return QStringLiteral("SELECT %1 FROM STOKBARKOD S LEFT OUTER JOIN STOKBIRIMLERI B ON B.IDSTOK = S.IDSTOK AND "
                          "B.BIRIM = S.BIRIMI ORDER BY B.IDSTOKBIRIMLERI, S.BARKOD")
        .arg(recordColumnsOf<records::TMuadilKodRecord>({
            {"RENK", QStringLiteral("0")},
            {"DESEN", QStringLiteral("0")},
            {"BEDEN", QStringLiteral("0")},
            {"BIRIMKARTNO", QStringLiteral("B.IDSTOKBIRIMLERI")},
            {"BARKOD", QStringLiteral("S.BARKOD")},
        }));
}

// One row for each card and warehouse that has movements. With GIREN 10 and CIKAN NULL in one
// movement and the reverse with 4 in another, the sum is 10 - 4 = 6; without COALESCE both
// differences would be NULL and SUM would skip them. A movement whose card is missing counts as
// active.
QString FourM1aDownloadSql::envanter()
{
    // A movement with only one of its quantities set still counts, as in
    // the stock card's own balance (STOKBAKIYE).
    return QStringLiteral("SELECT S.IDSTOK AS STOKID, S.IDDEPO AS DEPOID, SUM(COALESCE(S.GIREN, 0) - "
                          "COALESCE(S.CIKAN, 0)) AS ENVANTER FROM STOKHAREKET S LEFT OUTER JOIN STOKLAR ST ON "
                          "S.IDSTOK = ST.IDSTOK WHERE COALESCE(ST.AKTIFSTOK, 1) = 1 GROUP BY S.IDSTOK, S.IDDEPO "
                          "ORDER BY S.IDSTOK, S.IDDEPO");
}

// IDISLEM is mapped to the ISLEMTIPI numbers: 8 gives 1, 5 gives 3, 14 gives 167, and an unlisted
// or NULL value gives -1. The tests on IDCARIHAREKET and KASAHAREKET belong in the ON clause; in a
// WHERE they would remove rows from the statement. The key comes last in the sort, so movements
// with equal date, time and document number keep a fixed order.
QString FourM1aDownloadSql::ekstre(qint32 cariId)
{
    // The join's own conditions leave such movements in the statement
    // without an operation name.
    return QStringLiteral("SELECT CH.IDCARIHAREKET AS KARTNO, CASE CH.IDISLEM WHEN 1 THEN 1 WHEN 2 THEN 1 WHEN 8 "
                          "THEN 1 WHEN 9 THEN 1 WHEN 12 THEN 1 WHEN 4 THEN 2 WHEN 5 THEN 3 WHEN 10 THEN 20 WHEN 14 "
                          "THEN 167 ELSE -1 END AS ISLEMTIPI, CH.TARIH, IK.ISLEMADI AS ISLEM, CH.ALACAK, CH.BORC "
                          "FROM CARIHAREKETLER CH LEFT JOIN ISLEMKAYIT IK ON CH.IDISLEM = IK.IDISLEM AND "
                          "CH.IDCARIHAREKET > 0 AND CH.KASAHAREKET = 0 WHERE CH.IDFIRMA = %1 ORDER BY CH.TARIH, "
                          "CH.SAAT, CH.BELGENO, CH.IDCARIHAREKET")
        .arg(QString::number(cariId));
}

// Takes only positive debits; creditTotals picks up the negative ones, so the two must change
// together. The GROUP BY repeats the COALESCE, so a movement without a due date joins the group of
// its own date.
QString FourM1aDownloadSql::dueDebits(const FourM1aFilters& filters)
{
    return QStringLiteral("SELECT H.IDFIRMA AS CARIID, COALESCE(H.VADETARIHI, H.TARIH) AS VADE, SUM(H.BORC) AS BORC"
                          " FROM CARIHAREKETLER H JOIN FIRMALAR F ON F.IDFIRMALAR = H.IDFIRMA WHERE H.BORC > 0 AND ")
        + kActiveCari + filters.cari(QStringLiteral("F"))
        + QStringLiteral(" GROUP BY H.IDFIRMA, COALESCE(H.VADETARIHI, H.TARIH)");
}

// A negative debit is counted as a credit. With debits of 100 and -30 and a credit of 50,
// dueDebits gives 100 and this gives 50 + 30 = 80; the difference of 20 is the same as 100 - 30 -
// 50. A customer with positive debits only still gets a row, with ALACAK 0.
QString FourM1aDownloadSql::creditTotals(const FourM1aFilters& filters)
{
    return QStringLiteral("SELECT H.IDFIRMA AS CARIID, SUM(COALESCE(H.ALACAK, 0) - CASE WHEN H.BORC < 0 THEN H.BORC"
                          " ELSE 0 END) AS ALACAK FROM CARIHAREKETLER H JOIN FIRMALAR F ON F.IDFIRMALAR = H.IDFIRMA"
                          " WHERE ")
        + kActiveCari + filters.cari(QStringLiteral("F")) + QStringLiteral(" GROUP BY H.IDFIRMA");
}

// RDB$DATABASE has a single row, so the sub-selects come back side by side in one row. The
// customer condition is put together here because cariWhere would bring in a key marker; the
// totals therefore cover all matching rows, not just those above a device's last key. The stock
// condition is used twice, for cards and for their units, and both places name the card S.
QString FourM1aDownloadSql::counts(const FourM1aFilters& filters)
{
    return QStringLiteral("SELECT (SELECT COUNT(*) FROM FIRMALAR F WHERE %1%2) AS FCARI, "
                          "(SELECT COUNT(*) FROM STOKLAR S WHERE %3) AS FSTOK, "
                          "(SELECT COUNT(*) %4 WHERE %3) AS FBIRIM, "
                          "(SELECT COUNT(*) FROM KULLANICILAR K WHERE K.PLASIYER = 1) AS FPERSONEL, "
                          "(SELECT COUNT(*) FROM DEPO) AS FDEPO, (SELECT COUNT(*) FROM KASALAR) AS FKASA, "
                          "(SELECT COUNT(*) FROM BANKA) AS FBANKA FROM RDB$DATABASE")
        .arg(kActiveCari, filters.cari(QStringLiteral("F")), stokWhere(filters), kBirimFrom);
}

// The balance is rounded to 2 decimals for display, and FIRMABAKIYE runs for each listed customer.
// KOD5 is a constant cast to VARCHAR, as textConstant does, to avoid a padded CHAR.
QString FourM1aDownloadSql::selectCari(const QString& keys, bool isNot)
{
    return editorCari(QStringLiteral("CAST(0 AS SMALLINT) AS ISSEL, F.CARIKODU AS FIRMAKODU, F.FIRMAADI, F.FIRMAADI AS "
                                     "FIRMAUNVANI, F.OZELKOD1 AS KOD1, F.OZELKOD2 AS KOD2, F.OZELKOD3 AS KOD3, "
                                     "F.OZELKOD4 AS KOD4, CAST('' AS VARCHAR(1)) AS KOD5, ROUND((SELECT FB.BAKIYE FROM "
                                     "FIRMABAKIYE(F.IDFIRMALAR) FB), 2) AS BAKIYE"),
                      keys, isNot);
}

// Passes isNot as false, so the keys are the customers to return. An empty list sets no condition
// and returns all active customers.
QString FourM1aDownloadSql::readCari(const QString& keys)
{
    return editorCari(QStringLiteral("F.CARIKODU AS FIRMAKODU, F.FIRMAADI, F.FIRMAADI AS FIRMAUNVANI"), keys, false);
}

// The picker lists the active customers and the region editor stores the
// ticked ones by reading them back: both read the same rows, so a customer
// that is offered can be read back.
QString FourM1aDownloadSql::editorCari(const QString& columns, const QString& keys, bool isNot)
{
    // Uses the active test but not the downloads' filters, so the editors can list customers that
    // a filtered download leaves out.
    QString sql = QStringLiteral("SELECT F.IDFIRMALAR AS KARTNO, ") + columns
        + QStringLiteral(" FROM FIRMALAR F WHERE ") + kActiveCari;
    // An empty list must add nothing, because IN () is not valid SQL. The keys go into the text as
    // they are, so they have to be integers already.
    if (!keys.isEmpty())
        sql += (isNot ? QStringLiteral(" AND F.IDFIRMALAR NOT IN (") : QStringLiteral(" AND F.IDFIRMALAR IN (")) + keys
            + QLatin1Char(')');
    return sql + QStringLiteral(" ORDER BY F.IDFIRMALAR");
}

// Each name part has its own COALESCE, since a single NULL joined with || would make the whole
// name NULL.
QString FourM1aDownloadSql::selectPersonel()
{
    return QStringLiteral("SELECT K.IDKUL AS KARTNO, COALESCE(K.ADI, '') || ' ' || COALESCE(K.SOYADI, '') AS ADSOYAD "
                          "FROM KULLANICILAR K WHERE K.PLASIYER = 1 ORDER BY K.IDKUL");
}

// DEPO holds the card's total balance from STOKBAKIYE, not a warehouse key. Only the active test
// applies here, without the downloads' filters.
QString FourM1aDownloadSql::selectStok()
{
    return QStringLiteral("SELECT S.IDSTOK AS KARTNO, S.URUNKODU AS STOKKODU, S.URUNADI AS CINSI, (SELECT "
                          "SB.STOKBAKIYE FROM STOKBAKIYE(S.IDSTOK) SB) AS DEPO, %1 AS ANABIRIM FROM STOKLAR S "
                          "WHERE %2 ORDER BY S.IDSTOK")
        .arg(kAnaBirim, kActiveStok);
}

} // namespace vl::server
