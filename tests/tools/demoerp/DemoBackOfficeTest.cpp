// A small generated back office read with the adapter's download queries
// (written here as the 4M1A downloads select, with their column names):
// what the downloads find agrees with what was generated, balances and stock
// on hand agree with the movements, and a seed always gives the same data.

#include "demoerp/DemoBackOffice.h"
#include "demoerp/FirebirdConnection.h"
#include "demoerp/FourM1aLayout.h"

#include "TempFirebird.h"
#include "core/Clock.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

using vl::tools::DemoBackOffice;
using vl::tools::DemoErpOptions;
using vl::tools::DemoErpSummary;

// A NULL IDPERSONEL counts as -1 and a NULL DURUMU as 0, so a row with neither column filled still
// passes. The text names the alias F, so a query that takes it in must select FIRMALAR as F.
const char* const kActiveCustomer = "COALESCE(F.IDPERSONEL, -1) < 1 AND COALESCE(F.DURUMU, 0) = 0";
// NULL counts as 1 here, so a card drops out only when AKTIFSTOK holds some other value. Needs
// STOKLAR under the alias S.
const char* const kActiveStock = "COALESCE(S.AKTIFSTOK, 1) = 1";
// Evaluated by the Firebird server, so the fixed clock of the fixture has no effect on it. The
// page queries use it just to fill date columns, never to filter.
const char* const kToday = "(Select cast('Now' as date) from rdb$database)";

// Pages by key instead of by offset: rows with IDFIRMALAR above the given key, in key order, cut
// off after the first n. %1 and %2 take the two numbers, then one two-argument arg() call fills %3
// and %4. KULLANILANFIYAT is text; '2', '3' and '4' become that number, and anything else, NULL
// included, becomes price group 1.
QString cariPage(int first, qint64 after)
{
    return QStringLiteral(
               "SELECT FIRST %1 F.CARIKODU AS FIRMAKODU, SUBSTRING(F.FIRMAADI FROM 1 FOR 64) AS FIRMAADI, "
               "F.FIRMAADI AS FIRMAUNVANI, F.YETKILI1 AS YETKILI, 2 AS FIRMATIPI, %3 AS KAYITTARIHI, "
               "(SELECT BAKIYE FROM FIRMABAKIYE(F.IDFIRMALAR)) AS BAKIYE, "
               "(SELECT BAKIYE FROM FIRMABAKIYE(F.IDFIRMALAR)) AS TLBAKIYE, F.VERGIDAIRESI, F.VERGINO, "
               "SUBSTRING(F.OZELKOD1 FROM 1 FOR 64) AS KOD1, SUBSTRING(F.OZELKOD2 FROM 1 FOR 64) AS KOD2, "
               "SUBSTRING(F.OZELKOD3 FROM 1 FOR 64) AS KOD3, SUBSTRING(F.OZELKOD4 FROM 1 FOR 64) AS KOD4, F.EMAIL, "
               "F.WEB AS URL, F.TEL1 AS TELEFON1, F.TEL2 AS TELEFON2, F.CEPTEL1 AS TELEFON3, F.FAX AS FAKS, "
               "F.RISKLIMITI, F.SATISISKONDO AS SATISISKONTO, F.ALISISKONDO AS ALISISKONTO, F.IDFIRMALAR AS KARTNO, "
               "F.VADEGUNSAYISI AS OPSIYONGUN, COALESCE(F.ADRESI, ' ') || COALESCE(F.ILCE, ' ') || COALESCE(F.IL, ' ') "
               "AS ADRES, F.IL AS SEHIR, F.ILCE, CASE WHEN F.KULLANILANFIYAT IN ('2', '3', '4') THEN "
               "CAST(F.KULLANILANFIYAT AS INTEGER) ELSE 1 END AS FIYATGRUBU FROM FIRMALAR F WHERE %4 AND "
               "F.IDFIRMALAR > %2 ORDER BY F.IDFIRMALAR")
        .arg(first)
        .arg(after)
        .arg(QLatin1String(kToday), QLatin1String(kActiveCustomer));
}

// The inner query does the paging and reads the stock on hand once as ENVANTER; the outer one
// splits it by sign. An ENVANTER of -3 gives GIREN 0 and CIKAN 3, one of 5 gives GIREN 5 and CIKAN
// 0. ANABIRIM is found by unit name within the card, so it is NULL when no unit row carries the
// name in BIRIMI, and two rows with that name would make the query fail.
QString stokPage(int first, qint64 after)
{
    return QStringLiteral(
               "SELECT X.*, CASE WHEN X.ENVANTER > 0 THEN X.ENVANTER ELSE 0 END AS GIREN, CASE WHEN X.ENVANTER < 0 "
               "THEN -X.ENVANTER ELSE 0 END AS CIKAN, %3 AS KAYITTARIHI, %3 AS SATF1DTARIH, %3 AS SATF2DTARIH, "
               "%3 AS SATF3DTARIH, %3 AS SATF4DTARIH, -1 AS TEDARIKCI FROM (SELECT FIRST %1 S.URUNKODU AS STOKKODU, "
               "S.URUNADI AS CINSI, S.ASGARISTOKSEVIYESI AS ALTSEVIYE, (SELECT STOKBAKIYE FROM STOKBAKIYE(S.IDSTOK)) "
               "AS ENVANTER, S.OZELKODU1 AS KOD1, S.OZELKODU2 AS KOD2, S.OZELKODU3 AS KOD3, S.OZELKODU4 AS KOD4, "
               "S.OZELKODU5 AS KOD5, (SELECT B.IDSTOKBIRIMLERI FROM STOKBIRIMLERI B WHERE B.IDSTOK = S.IDSTOK AND "
               "B.BIRIM = S.BIRIMI) AS ANABIRIM, S.KDV, S.KDVDURUM AS KDVDAHIL, S.IDSTOK AS KARTNO, "
               "S.KALANSTOKMALIYET AS MALIYET FROM STOKLAR S WHERE %4 AND S.IDSTOK > %2 ORDER BY S.IDSTOK) X "
               "ORDER BY X.KARTNO")
        .arg(first)
        .arg(after)
        .arg(QLatin1String(kToday), QLatin1String(kActiveStock));
}

// Pages over units, not cards, so KARTNO is IDSTOKBIRIMLERI here and STOKID leads back to the
// card. BARKOD takes just one barcode per unit, matched by card and unit name, and is NULL for a
// unit that has none.
QString birimPage(int first, qint64 after)
{
    return QStringLiteral(
               "SELECT FIRST %1 S.IDSTOK AS STOKID, %3 AS KAYITTARIHI, (SELECT FIRST 1 K.BARKOD FROM STOKBARKOD K "
               "WHERE K.IDSTOK = B.IDSTOK AND K.BIRIMI = B.BIRIM) AS BARKOD, B.BIRIM AS BIRIMADI, B.SATISFIYATI AS "
               "SATISFIYATI1, B.SATISFIYATI2, B.SATISFIYATI3, B.SATISFIYATI4, B.ALISFIYATI AS ALISFIYATI1, "
               "B.CARPANI AS CARPAN, B.IDSTOKBIRIMLERI AS EXTERNALDBIND, B.IDSTOKBIRIMLERI AS KARTNO FROM "
               "STOKBIRIMLERI B LEFT OUTER JOIN STOKLAR S ON S.IDSTOK = B.IDSTOK WHERE %4 AND B.IDSTOKBIRIMLERI > %2 "
               "ORDER BY B.IDSTOKBIRIMLERI")
        .arg(first)
        .arg(after)
        .arg(QLatin1String(kToday), QLatin1String(kActiveStock));
}

// The conditions on the key and on KASAHAREKET stand in the ON clause, not in WHERE. A movement
// that fails them, or has no ISLEMKAYIT row, is therefore still listed, with an empty ISLEM, and
// still counts in the statement total.
QString ekstre(qint64 cariId)
{
    return QStringLiteral(
               "SELECT CH.IDCARIHAREKET AS KARTNO, CH.IDISLEM, CH.TARIH, IK.ISLEMADI AS ISLEM, CH.ALACAK, CH.BORC "
               "FROM CARIHAREKETLER CH LEFT JOIN ISLEMKAYIT IK ON CH.IDISLEM = IK.IDISLEM AND CH.IDCARIHAREKET > 0 "
               "AND CH.KASAHAREKET = 0 WHERE CH.IDFIRMA = %1 ORDER BY CH.TARIH, CH.SAAT, CH.BELGENO")
        .arg(cariId);
}

// One row per card and warehouse that has movements. A card that never moved gives no row at all,
// rather than a row with 0, and a card with several warehouses gives several rows that the caller
// has to add up.
const char* const kEnvanter =
    "SELECT S.IDSTOK AS STOKID, S.IDDEPO AS DEPOID, SUM(S.GIREN - S.CIKAN) AS ENVANTER FROM STOKHAREKET S "
    "LEFT OUTER JOIN STOKLAR ST ON S.IDSTOK = ST.IDSTOK WHERE COALESCE(ST.AKTIFSTOK, 1) = 1 GROUP BY S.IDSTOK, "
    "S.IDDEPO";

// Runs a query and returns its rows detached from the cursor, so callers can run further queries
// while they loop over the result. A failed query marks the test as failed but does not stop it:
// the caller gets an empty list, which is why tests that index into the result assert its size
// first.
QList<QSqlRecord> rows(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    QList<QSqlRecord> result;
    if (!q.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return result;
    }
    // QIBASE reads the column descriptions from the system tables on every
    // record() call: take the shape once.
    const QSqlRecord shape = q.record();
    while (q.next()) {
        // Copying the shape keeps the column names, so callers can read values by name as well as
        // by position.
        QSqlRecord r = shape;
        for (int i = 0; i < r.count(); ++i)
            r.setValue(i, q.value(i));
        result << r;
    }
    return result;
}

// Every page of a paged download, FIRST n rows above the last key, as the
// devices page through them.
QList<QSqlRecord> allPages(QSqlDatabase& db, QString (*page)(int, qint64))
{
    QList<QSqlRecord> result;
    // Lies below the smallest key the generators hand out, so the first page starts at the
    // beginning of the table.
    qint64 last = -1;
    for (;;) {
        // With 60 customers a page size of 7 gives eight full pages, one of 4 rows and an empty
        // one that ends the loop. A query that fails also returns nothing, so it ends the loop
        // too.
        const QList<QSqlRecord> chunk = rows(db, page(7, last));
        if (chunk.isEmpty())
            return result;
        for (const QSqlRecord& r : chunk) {
            // Keys must rise strictly, within a page and from one page to the next. An equal or
            // smaller key would mean a row delivered twice or a page out of order, and the next
            // page would then start from the wrong place.
            EXPECT_GT(r.value("KARTNO").toLongLong(), last);
            last = r.value("KARTNO").toLongLong();
        }
        result << chunk;
    }
}

qint64 cents(const QVariant& v)
{
    return std::llround(v.toDouble() * 100.0);
}

// Same idea with four decimals, so 1.5 becomes 15000. The stockQuantity of the summary is in this
// scale as well.
qint64 quantity(const QVariant& v)
{
    return std::llround(v.toDouble() * 10000.0);
}

// Every row of every table and every generator, in key order, as text.
QString dump(QSqlDatabase& db)
{
    QString text;
    // Names in the system tables may come back padded with blanks, hence the trimmed() before they
    // go into another query. Sorting them fixes the order of the dump, so two databases can be
    // compared as plain text.
    for (const QSqlRecord& t : rows(db,
                                    QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE "
                                                   "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"))) {
        const QString table = t.value(0).toString().trimmed();
        const int n = db.record(table).count();
        // Builds "1,2,...,n" to sort by all columns by position. The row order then depends on the
        // contents alone, not on the order in which the rows were inserted, which may differ
        // between fill() and create().
        QStringList order;
        for (int i = 1; i <= n; ++i)
            order << QString::number(i);
        text += table + QLatin1Char('\n');
        for (const QSqlRecord& r :
             rows(db, QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, order.join(',')))) {
            // NULL and an empty text both come out as nothing between the bars.
            for (int i = 0; i < r.count(); ++i)
                text += r.value(i).toString() + QLatin1Char('|');
            text += QLatin1Char('\n');
        }
    }
    for (const QSqlRecord& g : rows(db,
                                    QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE "
                                                   "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"))) {
        const QString name = g.value(0).toString().trimmed();
        // GEN_ID with a step of 0 reads the generator without moving it, so taking a dump does not
        // change the database. value(0) on an empty list gives an empty record, so a failed query
        // ends in an empty text instead of an index out of range.
        text += name + QLatin1Char('=')
            + rows(db, QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(name)).value(0).value(0).toString()
            + QLatin1Char('\n');
    }
    return text;
}

// The literal 60 and 61 in the tests below repeat these sizes. Neither is a multiple of the page
// size of 7, so the last page with rows is a short one. The same-seed test starts from these
// options too and changes nothing but the seed.
DemoErpOptions smallOptions()
{
    DemoErpOptions options;
    options.customers = 60;
    options.stockCards = 61;
    options.salespeople = 2;
    options.seed = 7;
    return options;
}

// Holds one database that is built once and shared by the tests of the suite. The tests may only
// read it: the same-seed test compares its full dump with a fresh database, so a row written or a
// generator moved by another test would make that comparison fail, depending on the order of the
// tests.
class DemoBackOfficeTest : public ::testing::Test {
protected:
    // The order counts: the clock is fixed first, then the layout is applied, then the data is
    // filled in. The clock stays fixed until the suite ends, so the databases that the same-seed
    // test creates later are made under the same time as this one.
    static void SetUpTestSuite()
    {
        vl::Clock::setInstance(std::make_shared<vl::FixedClock>(QDateTime(QDate(2024, 3, 15), QTime(10, 0))));
        s_fb = new vl::test::TempFirebird;
        vl::tools::FourM1aLayout::apply(s_fb->db());
        s_summary = new DemoErpSummary(DemoBackOffice::fill(s_fb->db(), smallOptions()));
    }
    // The fixed clock is taken out again so that it does not carry over into other suites of the
    // same process.
    static void TearDownTestSuite()
    {
        delete s_summary;
        delete s_fb;
        vl::Clock::setInstance(nullptr);
    }
    QSqlDatabase& db() { return s_fb->db(); }
    const DemoErpSummary& summary() { return *s_summary; }

    // Static because googletest calls the suite set-up before any test object exists. Both objects
    // are owned here, made in SetUpTestSuite and deleted in TearDownTestSuite.
    static vl::test::TempFirebird* s_fb;
    static DemoErpSummary* s_summary;
};

vl::test::TempFirebird* DemoBackOfficeTest::s_fb = nullptr;
DemoErpSummary* DemoBackOfficeTest::s_summary = nullptr;

} // namespace

TEST_F(DemoBackOfficeTest, CustomerDownloadFindsTheActiveCustomersWithTheirBalances)
{
    EXPECT_EQ(summary().customers, 60);
    // Without a passive customer the row count below would also match if the download ignored its
    // filter.
    EXPECT_GE(summary().passiveCustomers, 1);
    const QList<QSqlRecord> cari = allPages(db(), &cariPage);
    ASSERT_EQ(cari.size(), summary().customers);
    QSet<int> groups;
    for (const QSqlRecord& r : cari) {
        groups.insert(r.value("FIYATGRUBU").toInt());
        // Texts the devices hold in 63 characters arrive whole.
        EXPECT_LE(r.value("ADRES").toString().size(), 63) << r.value("ADRES").toString().toStdString();
        EXPECT_LE(r.value("FIRMAKODU").toString().size(), 63);
        EXPECT_FALSE(r.value("FIRMAUNVANI").toString().isEmpty());
        // Adds up the statement as debit minus credit: 100.00 in BORC and 30.00 in ALACAK leave
        // 7000 cents. A customer without movements stays at 0, and the balance must then be 0 as
        // well.
        qint64 statement = 0;
        for (const QSqlRecord& m : rows(db(), ekstre(r.value("KARTNO").toLongLong()))) {
            // An empty text would mean that the join in ekstre() found no ISLEMKAYIT row for the
            // movement.
            EXPECT_FALSE(m.value("ISLEM").toString().isEmpty());
            statement += cents(m.value("BORC")) - cents(m.value("ALACAK"));
        }
        EXPECT_EQ(cents(r.value("BAKIYE")), statement) << r.value("FIRMAKODU").toString().toStdString();
    }
    // Each price group has to occur at least once, so the generated customers cover every branch
    // of the CASE in cariPage().
    EXPECT_EQ(groups, QSet<int>({1, 2, 3, 4}));

    // The editors' customer lists run on the same layout.
    EXPECT_EQ(rows(db(),
                   QStringLiteral("SELECT IDFIRMALAR AS KARTNO, CAST(0 AS SMALLINT) AS ISSEL, CARIKODU AS "
                                  "FIRMAKODU, FIRMAADI, FIRMAADI AS FIRMAUNVANI, OZELKOD1 AS KOD1, OZELKOD2 AS "
                                  "KOD2, OZELKOD3 AS KOD3, OZELKOD4 AS KOD4, '' AS KOD5, ROUND((SELECT BAKIYE "
                                  "FROM FIRMABAKIYE(F.IDFIRMALAR)), 2) AS BAKIYE FROM FIRMALAR F WHERE %1")
                       .arg(QLatin1String(kActiveCustomer)))
                  .size(),
              summary().customers);
    // This filter differs from kActiveCustomer: an IDPERSONEL of 0 does not pass, and DURUMU is
    // not looked at. Customers 1, 2 and 3 must therefore exist with IDPERSONEL NULL or -1.
    EXPECT_EQ(rows(db(),
                   QStringLiteral("SELECT IDFIRMALAR AS KARTNO, CARIKODU AS FIRMAKODU, FIRMAADI, FIRMAADI AS "
                                  "FIRMAUNVANI FROM FIRMALAR WHERE COALESCE(IDPERSONEL, -1) = -1 AND "
                                  "IDFIRMALAR IN (1, 2, 3)"))
                  .size(),
              3);
}

TEST_F(DemoBackOfficeTest, StockAndUnitDownloadsFindCardsUnitsAndBarcodes)
{
    EXPECT_EQ(summary().stockCards, 61);
    const QList<QSqlRecord> stok = allPages(db(), &stokPage);
    ASSERT_EQ(stok.size(), summary().stockCards);
    int negative = 0;
    for (const QSqlRecord& r : stok) {
        // Fails for a card whose BIRIMI names no unit of its own.
        EXPECT_FALSE(r.value("ANABIRIM").isNull()) << r.value("STOKKODU").toString().toStdString();
        EXPECT_LE(r.value("CINSI").toString().size(), 63);
        // CIKAN is above 0 exactly when the stock on hand is negative, so this counts cards that
        // went below zero.
        negative += r.value("CIKAN").toDouble() > 0 ? 1 : 0;
    }
    EXPECT_GT(negative, 0);

    const QList<QSqlRecord> birim = allPages(db(), &birimPage);
    ASSERT_EQ(birim.size(), summary().units);
    // A card may have one to three units, but the total must be exactly two per card: 61 cards
    // give 122 units, so cards with one unit are balanced by as many with three.
    EXPECT_EQ(summary().units, 2 * summary().stockCards);
    QHash<qint64, int> perCard;
    // Counts units with a factor of 1, the one the other units of the card are measured in. Every
    // card must have exactly one.
    QHash<qint64, int> mainUnits;
    int withoutBarcode = 0;
    for (const QSqlRecord& r : birim) {
        ++perCard[r.value("STOKID").toLongLong()];
        if (r.value("CARPAN").toDouble() == 1.0)
            ++mainUnits[r.value("STOKID").toLongLong()];
        withoutBarcode += r.value("BARKOD").isNull() ? 1 : 0;
        const double p1 = r.value("SATISFIYATI1").toDouble();
        EXPECT_GT(p1, 0.0);
        // The four sale prices may stay level or fall from the first to the fourth, and even the
        // lowest must lie above the purchase price.
        EXPECT_GE(p1, r.value("SATISFIYATI2").toDouble());
        EXPECT_GE(r.value("SATISFIYATI2").toDouble(), r.value("SATISFIYATI3").toDouble());
        EXPECT_GE(r.value("SATISFIYATI3").toDouble(), r.value("SATISFIYATI4").toDouble());
        EXPECT_GT(r.value("SATISFIYATI4").toDouble(), r.value("ALISFIYATI1").toDouble());
    }
    EXPECT_EQ(perCard.size(), summary().stockCards);
    for (auto it = perCard.cbegin(); it != perCard.cend(); ++it) {
        EXPECT_GE(it.value(), 1);
        EXPECT_LE(it.value(), 3);
        // value() gives 0 for a card without an entry, so a missing main unit fails here just as a
        // second one does.
        EXPECT_EQ(mainUnits.value(it.key()), 1);
    }
    EXPECT_GT(withoutBarcode, 0);

    // Every barcode belongs to a unit; some units have two.
    const QList<QSqlRecord> muadil =
        rows(db(),
             QStringLiteral("SELECT B.IDSTOKBIRIMLERI AS BIRIMKARTNO, S.BARKOD FROM STOKBARKOD S LEFT OUTER JOIN "
                            "STOKBIRIMLERI B ON B.IDSTOK = S.IDSTOK AND B.BIRIM = S.BIRIMI"));
    // The join goes by card and unit name. Equal counts show that no barcode row was multiplied by
    // matching two units; the NULL check in the loop finds a barcode that matches none.
    ASSERT_EQ(muadil.size(), summary().barcodes);
    QHash<qint64, int> barcodesPerUnit;
    for (const QSqlRecord& r : muadil) {
        ASSERT_FALSE(r.value("BIRIMKARTNO").isNull());
        EXPECT_EQ(r.value("BARKOD").toString().size(), 13);
        ++barcodesPerUnit[r.value("BIRIMKARTNO").toLongLong()];
    }
    EXPECT_TRUE(std::any_of(barcodesPerUnit.cbegin(), barcodesPerUnit.cend(), [](int n) { return n == 2; }));

    EXPECT_EQ(rows(db(),
                   QStringLiteral("SELECT IDSTOK AS KARTNO, URUNKODU AS STOKKODU, URUNADI AS CINSI, (SELECT "
                                  "STOKBAKIYE FROM STOKBAKIYE(S.IDSTOK)) AS DEPO FROM STOKLAR S WHERE %1")
                       .arg(QLatin1String(kActiveStock)))
                  .size(),
              summary().stockCards);
}

TEST_F(DemoBackOfficeTest, ReferenceDownloadsAndCountsMatchTheSummary)
{
    const QList<QSqlRecord> personel =
        rows(db(),
             QStringLiteral("SELECT KULNAME AS AD, KULNAME AS KULLANICIADI, PASS AS PASSWORD, IDKUL AS KARTNO, "
                            "IDDEPO AS DEPOKARTNO, IDDEPO AS DEPO, IDIADEDEPO AS IADEDEPOKARTNO, IDKASA AS "
                            "KASAKARTNO, 1 AS FIATGRUBU, 'TC' AS UYRUGU, 'İSLAM' AS DINI FROM KULLANICILAR "
                            "WHERE PLASIYER = 1 ORDER BY IDKUL"));
    // The loop below reads both lists by the same index, so a difference in size has to stop the
    // test here. It also relies on the summary listing its salespeople in order of IDKUL.
    ASSERT_EQ(personel.size(), summary().salespeople.size());
    for (qsizetype i = 0; i < personel.size(); ++i) {
        const vl::tools::DemoSalesperson& p = summary().salespeople.at(i);
        EXPECT_EQ(personel[i].value("KULLANICIADI").toString(), p.userName);
        EXPECT_EQ(personel[i].value("PASSWORD").toString(), p.password);
        EXPECT_EQ(personel[i].value("KARTNO").toInt(), p.id);
        EXPECT_EQ(personel[i].value("DEPOKARTNO").toInt(), p.depotId);
        EXPECT_EQ(personel[i].value("KASAKARTNO").toInt(), p.cashBoxId);
        // A text constant comes back as CHAR, blank-padded.
        EXPECT_EQ(personel[i].value("DINI").toString().trimmed(), QStringLiteral("İSLAM"));
        // The warehouse and the cash box a salesperson points to must really exist, not just agree
        // with the summary.
        EXPECT_EQ(rows(db(), QStringLiteral("SELECT IDDEPO FROM DEPO WHERE IDDEPO = %1").arg(p.depotId)).size(), 1);
        EXPECT_EQ(rows(db(), QStringLiteral("SELECT * FROM KASALAR WHERE IDKASALAR = %1").arg(p.cashBoxId)).size(), 1);
    }
    EXPECT_EQ(rows(db(),
                   QStringLiteral("SELECT IDKUL AS KARTNO, ADI || ' ' || SOYADI AS ADSOYAD FROM KULLANICILAR "
                                  "WHERE PLASIYER = 1"))
                  .size(),
              summary().salespeople.size());
    EXPECT_EQ(
        rows(db(), QStringLiteral("SELECT IDDEPO AS IND, ACIKLAMA AS DEPOADI, DEPOADI AS DEPOKODU FROM DEPO")).size(),
        summary().depots);
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT IDKASALAR AS IND, KASAKODU AS SUBEADI, KASAADI, ACIKLAMA FROM KASALAR"))
                  .size(),
              summary().cashBoxes);
    EXPECT_EQ(rows(db(),
                   QStringLiteral("SELECT BANKAKODU, BANKAADI, YETKILI, BANKATEL AS TELEFON, HESAPNO, SUBE, 0 AS "
                                  "DOVIZID, IDBANKA AS KARTNO FROM BANKA"))
                  .size(),
              summary().banks);

    const QList<QSqlRecord> counts =
        rows(db(),
             QStringLiteral("SELECT (SELECT COUNT(*) FROM FIRMALAR F WHERE %1) AS FCARI, (SELECT COUNT(*) FROM STOKLAR "
                            "S WHERE %2) AS FSTOK, (SELECT COUNT(*) FROM STOKBIRIMLERI) AS FBIRIM, (SELECT COUNT(*) "
                            "FROM KULLANICILAR WHERE PLASIYER = 1) AS FPERSONEL, (SELECT COUNT(*) FROM DEPO) AS FDEPO, "
                            "(SELECT COUNT(*) FROM KASALAR) AS FKASA, (SELECT COUNT(*) FROM BANKA) AS FBANKA FROM "
                            "rdb$database")
                 .arg(QLatin1String(kActiveCustomer), QLatin1String(kActiveStock)));
    ASSERT_EQ(counts.size(), 1);
    EXPECT_EQ(counts[0].value("FCARI").toInt(), summary().customers);
    EXPECT_EQ(counts[0].value("FSTOK").toInt(), summary().stockCards);
    // This count has no filter on active cards, unlike birimPage(), so the units of passive cards
    // have to be added.
    EXPECT_EQ(counts[0].value("FBIRIM").toInt(), summary().units + summary().passiveUnits);
    EXPECT_EQ(counts[0].value("FPERSONEL").toInt(), summary().salespeople.size());
    EXPECT_EQ(counts[0].value("FDEPO").toInt(), summary().depots);
    EXPECT_EQ(counts[0].value("FKASA").toInt(), summary().cashBoxes);
    EXPECT_EQ(counts[0].value("FBANKA").toInt(), summary().banks);
}

TEST_F(DemoBackOfficeTest, BalancesAndStockOnHandAgreeWithTheMovements)
{
    qint64 balances = 0;
    int credit = 0;
    int zero = 0;
    // No filter here: passive customers are checked too, and their balances are part of
    // balanceCents. The cross join calls the procedure once for each customer.
    for (const QSqlRecord& r : rows(db(),
                                    QStringLiteral("SELECT F.IDFIRMALAR, B.BAKIYE, (SELECT SUM(BORC) - SUM(ALACAK) "
                                                   "FROM CARIHAREKETLER WHERE IDFIRMA = F.IDFIRMALAR) AS SUMS "
                                                   "FROM FIRMALAR F CROSS JOIN FIRMABAKIYE(F.IDFIRMALAR) B"))) {
        EXPECT_EQ(cents(r.value("BAKIYE")), cents(r.value("SUMS"))) << r.value(0).toInt();
        balances += cents(r.value("BAKIYE"));
        credit += r.value("BAKIYE").toDouble() < 0 ? 1 : 0;
        // The sum is NULL for a customer without movements. Below, at least one such customer and
        // at least one with a negative balance must turn up, so that both cases are really tested.
        zero += r.value("SUMS").isNull() ? 1 : 0;
    }
    EXPECT_EQ(balances, summary().balanceCents);
    EXPECT_GT(credit, 0);
    EXPECT_GT(zero, 0);

    QHash<qint64, qint64> perCard;
    int negativeInAWarehouse = 0;
    for (const QSqlRecord& r : rows(db(), QString::fromLatin1(kEnvanter))) {
        // Adds the warehouses of a card together, as STOKBAKIYE reports one figure per card. A
        // card with 5 in one warehouse and -2 in another has 30000 here, in ten-thousandths.
        perCard[r.value("STOKID").toLongLong()] += quantity(r.value("ENVANTER"));
        negativeInAWarehouse += r.value("ENVANTER").toDouble() < 0 ? 1 : 0;
    }
    EXPECT_GT(negativeInAWarehouse, 0);
    qint64 onHand = 0;
    int unmoved = 0;
    for (const QSqlRecord& r : rows(db(),
                                    QStringLiteral("SELECT S.IDSTOK, S.AKTIFSTOK, B.STOKBAKIYE FROM STOKLAR S "
                                                   "CROSS JOIN STOKBAKIYE(S.IDSTOK) B"))) {
        // Comes before the check for passive cards because stockQuantity covers those as well.
        onHand += quantity(r.value("STOKBAKIYE"));
        // NULL means active, as in kActiveStock. It needs its own check because toInt() turns NULL
        // into 0, which would look passive.
        if (!r.value("AKTIFSTOK").isNull() && r.value("AKTIFSTOK").toInt() == 0)
            continue; // passive cards are not in the stock-on-hand download
        // A card without movements has no entry in perCard and reads as 0, so the procedure must
        // report 0 for it too.
        EXPECT_EQ(quantity(r.value("STOKBAKIYE")), perCard.value(r.value("IDSTOK").toLongLong()))
            << r.value("IDSTOK").toInt();
        unmoved += perCard.contains(r.value("IDSTOK").toLongLong()) ? 0 : 1;
    }
    EXPECT_EQ(onHand, summary().stockQuantity);
    EXPECT_GT(unmoved, 0);
}

TEST_F(DemoBackOfficeTest, TurkishTextSurvives)
{
    QString all;
    // In SQL a NULL part makes the whole || text NULL, and such a row then adds nothing to the
    // collected text.
    for (const char* sql : {"SELECT FIRMAADI || IL || ILCE || YETKILI1 FROM FIRMALAR", "SELECT URUNADI FROM STOKLAR",
                            "SELECT BIRIM FROM STOKBIRIMLERI", "SELECT DEPOADI || ACIKLAMA FROM DEPO",
                            "SELECT KASAADI FROM KASALAR", "SELECT ISLEMADI FROM ISLEMKAYIT"}) {
        for (const QSqlRecord& r : rows(db(), QString::fromLatin1(sql)))
            all += r.value(0).toString();
    }
    for (const QChar c : QStringLiteral("çğıöşüÇİÖŞÜ"))
        EXPECT_TRUE(all.contains(c)) << QString(c).toStdString();
    // A replacement character would come from bytes that could not be decoded, a question mark
    // from a letter the target character set does not have. For this check to work, the generated
    // texts must not contain a question mark of their own.
    EXPECT_FALSE(all.contains(QChar::ReplacementCharacter));
    EXPECT_FALSE(all.contains(QLatin1Char('?')));

    const QList<QSqlRecord> iade = rows(db(),
                                        QStringLiteral("SELECT DEPOADI, CHAR_LENGTH(DEPOADI), OCTET_LENGTH(DEPOADI) "
                                                       "FROM DEPO WHERE IDDEPO = 2"));
    ASSERT_EQ(iade.size(), 1);
    EXPECT_EQ(iade[0].value(0).toString(), QStringLiteral("İADE"));
    // The dotted capital İ takes two bytes in UTF-8 and A, D, E one each: 4 characters, 5 bytes.
    // Other figures would show that the text was stored in another encoding or encoded twice,
    // which reading it back alone might hide.
    EXPECT_EQ(iade[0].value(1).toInt(), 4);
    EXPECT_EQ(iade[0].value(2).toInt(), 5);
    for (const vl::tools::DemoSalesperson& p : summary().salespeople) {
        const QList<QSqlRecord> r =
            rows(db(), QStringLiteral("SELECT ADI, SOYADI FROM KULLANICILAR WHERE IDKUL = %1").arg(p.id));
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].value(0).toString(), p.firstName);
        EXPECT_EQ(r[0].value(1).toString(), p.lastName);
    }
}

// Rows added later take their keys from these generators, so a generator behind the highest key
// would hand out a key that is already in use. With a highest key of 60, a generator at 60 is
// enough, as the next step gives 61.
TEST_F(DemoBackOfficeTest, GeneratorsStayAheadOfEveryKey)
{
    const struct {
        const char* table;
        const char* key;
        const char* generator;
    } keys[] = {{"FIRMALAR", "IDFIRMALAR", "FIRMALAR_GEN"},
                {"STOKLAR", "IDSTOK", "STOKLAR_GEN"},
                {"STOKBIRIMLERI", "IDSTOKBIRIMLERI", "STOKBIRIMLERI_GEN"},
                {"CARIHAREKETLER", "IDCARIHAREKET", "CARIHAREKETLER_GEN"},
                {"STOKHAREKET", "IDSTOKHAREKET", "STOKHAREKET_GEN"}};
    for (const auto& k : keys) {
        const QList<QSqlRecord> r = rows(
            db(), QStringLiteral("SELECT MIN(%1), MAX(%1), GEN_ID(%2, 0) FROM %3").arg(k.key, k.generator, k.table));
        ASSERT_EQ(r.size(), 1);
        // An empty table fails here as well, since MIN is then NULL and reads as 0.
        EXPECT_GE(r[0].value(0).toLongLong(), 1) << k.table;
        EXPECT_GE(r[0].value(2).toLongLong(), r[0].value(1).toLongLong()) << k.table;
    }
}

TEST_F(DemoBackOfficeTest, TheSameSeedGivesTheSameBackOffice)
{
    // Declared first and so destroyed last, after the connections to the files in it are gone.
    QTemporaryDir dir;
    const QString same = dir.filePath(QStringLiteral("same.fdb"));
    const QString other = dir.filePath(QStringLiteral("other.fdb"));
    // create() fills its parts at once on several connections; fill() one
    // after the other: the data must not depend on it.
    const DemoErpSummary sameSummary = DemoBackOffice::create(same, smallOptions());
    DemoErpOptions otherOptions = smallOptions();
    otherOptions.seed = 8;
    DemoBackOffice::create(other, otherOptions);

    const QString expected = dump(db());
    {
        vl::tools::FirebirdConnection c(same);
        EXPECT_EQ(dump(c.db()), expected);
    }
    {
        vl::tools::FirebirdConnection c(other);
        // The counterpart to the check above: if the seed had no effect, the equal dumps would
        // prove nothing about it.
        EXPECT_NE(dump(c.db()), expected);
    }
    EXPECT_EQ(sameSummary.balanceCents, summary().balanceCents);
    EXPECT_EQ(sameSummary.stockQuantity, summary().stockQuantity);
    ASSERT_EQ(sameSummary.salespeople.size(), summary().salespeople.size());
    EXPECT_EQ(sameSummary.salespeople.first().password, summary().salespeople.first().password);
}

// A plain TEST, so it uses neither the shared database nor the fixture's set-up. Zero is an
// accepted size: the result is a usable database without customers, cards or salespeople, but
// still with its two warehouses. Too many salespeople and an existing file are refused.
TEST(DemoBackOffice, RefusesAnExistingFileAndImpossibleSizes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.fdb"));
    DemoErpOptions empty;
    empty.customers = 0;
    empty.stockCards = 0;
    empty.salespeople = 0;
    const DemoErpSummary summary = DemoBackOffice::create(path, empty);
    EXPECT_EQ(summary.customers + summary.stockCards + summary.units + summary.customerMovements, 0);
    EXPECT_EQ(summary.depots, 2);
    {
        // The block closes the connection before the file size is taken, so the two sizes are
        // compared with no connection from this test open.
        vl::tools::FirebirdConnection c(path);
        EXPECT_TRUE(rows(c.db(), QStringLiteral("SELECT * FROM FIRMALAR")).isEmpty());
        EXPECT_TRUE(rows(c.db(), QStringLiteral("SELECT * FROM KULLANICILAR WHERE PLASIYER = 1")).isEmpty());
    }
    const qint64 size = QFileInfo(path).size();
    EXPECT_THROW(DemoBackOffice::create(path, empty), std::runtime_error);
    EXPECT_EQ(QFileInfo(path).size(), size);

    DemoErpOptions tooMany;
    // One above the limit, the smallest value that must be refused. No file may be left behind by
    // the attempt.
    tooMany.salespeople = DemoErpOptions::kMaxSalespeople + 1;
    const QString refused = dir.filePath(QStringLiteral("refused.fdb"));
    EXPECT_THROW(DemoBackOffice::create(refused, tooMany), std::runtime_error);
    EXPECT_FALSE(QFileInfo::exists(refused));
}
