// The T-SQL the adapter sends, against golden texts: every download with
// the default settings, then the settings that shape the statements
// (filters, firm and period, MAXSENDRECORD, first and later pages). The
// text is what a real SQL Server would run; the double only records it.

#include "SqliteErpServer.h"
#include "VelmoraWorld.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vl::test;

namespace {

using Call = std::function<void(TestVelmora&)>;

// The statements one call sends to the period database.
QStringList statementsOf(VelmoraWorld& world, TestVelmora& adapter, const Call& call)
{
    // The cases of a test can share one server, so without this the statements of earlier calls
    // would stand in the list that is compared.
    world.server().clearLog();
    call(adapter);
    // Callers compare the whole list, so a call that sends a second statement, or none, fails just
    // as one with a different text does.
    return world.server().statementsOn(world.period());
}

// A call and the one statement expected from it, compared whole, so that spacing, the order of
// conditions and the ORDER BY are fixed too.
struct Golden {
    const char* name;
    Call call;
    QString sql;
};

// The line query of a document, which differs between the four kinds only in the table stem.
// QString::arg fills both places of %1: SATFAT gives the table TBLSATFATHAREKET and the index
// TBLSATFATHAREKET_FATURAID. The key 905 is part of the text, so a case that uses this must ask
// for document 905.
QString detayLines(const char* stem)
{
    // SQL Server rejects a statement whose hint names an index that does not exist, so these names
    // have to agree with the indexes VelmoraWorld creates. The left joins keep a line whose stock
    // card or unit is gone.
    return QStringLiteral("SELECT S.STOKKODU, S.CINSI, B.BIRIMADI, H.ISKONTO1, H.ISKONTO2, H.ISKONTO3, H.ISKONTO4,"
                          " H.FIYATI, H.FIYATI * H.MIKTARI AS TUTARI, H.MIKTARI FROM TBL%1HAREKET H"
                          " WITH(INDEX=TBL%1HAREKET_FATURAID)"
                          " LEFT JOIN TBLSTOKLAR S WITH(INDEX=TBLSTOKLAR_KARTNO) ON S.KARTNO = H.STOKID"
                          " LEFT JOIN TBLBIRIMLEREX B WITH(INDEX=TBLBIRIMLEREX_KARTNO) ON B.KARTNO = H.BIRIMID"
                          " WHERE H.FATURAID = 905")
        .arg(QLatin1String(stem));
}

// Stops after FROM: the user of the piece adds the table, the alias F and the closing brackets. It
// finds the highest number used behind a salesperson's prefix. With the prefix AB, AB000123 passes
// the checks, SUBSTRING from position 3 gives 000123 and the cast 123; ABX7 has a non-digit and
// becomes NULL, which MAX skips. The CASE keeps the CAST away from text it would fail on, and 18
// digits are what DECIMAL(18, 0) holds.
const QString kCounter =
    QStringLiteral("(SELECT MAX(X.N) FROM (SELECT CASE WHEN LEFT(F.BELGENO, LEN(H.BELGEBASLIK)) = H.BELGEBASLIK"
                   " AND LEN(F.BELGENO) > LEN(H.BELGEBASLIK) AND LEN(F.BELGENO) - LEN(H.BELGEBASLIK) <= 18"
                   " AND SUBSTRING(F.BELGENO, LEN(H.BELGEBASLIK) + 1, 18) NOT LIKE '%[^0-9]%'"
                   " THEN CAST(SUBSTRING(F.BELGENO, LEN(H.BELGEBASLIK) + 1, 18) AS DECIMAL(18, 0)) END AS N FROM ");

// The row with MODULID -99999 holds a year in KARTNO. Day 0 is 1 January 1900, so 2024 adds 124
// years and gives 2024-01-01 at midnight. Without such a row the fallback applies, which is one
// second later.
const QString kPeriodStart =
    QStringLiteral("ISNULL((SELECT TOP 1 DATEADD(YEAR, KARTNO - 1900, 0) FROM TBLDEVIR WHERE MODULID = -99999),"
                   " CAST('20240101 00:00:01' AS DATETIME))");

// One branch of the overdue union. The islem number selects the payments in TBLFATURAKAPAT that
// belong to this table: 2 goes with TBLURETIMSATFATBASLIK and 0 with TBLSATFATBASLIK. The date is
// VelmoraWorld::kNow written out.
QString overdueInvoices(const char* table, int islem)
{
    // ISNULL matters for an invoice without payments: a NULL sum would make TUTARI - ODENEN NULL
    // too, and the outer condition on the rest would drop the invoice.
    return QStringLiteral("SELECT F.CARIID, F.ACIKLAMA, F.KARTNO, F.TUTARI, F.BELGENO, F.TARIH, F.VADE,"
                          " ISNULL((SELECT SUM(K.TUTAR) FROM TBLFATURAKAPAT K WHERE K.ISLEM = %1"
                          " AND K.BELGENO = F.KARTNO), 0) AS ODENEN FROM %2 F WHERE F.DELETED = 0 AND F.CARIID <> -1"
                          " AND F.VADE < CAST('20240303 14:05:09' AS DATETIME)")
        .arg(islem)
        .arg(QLatin1String(table));
}

} // namespace

TEST(VelmoraSqlText, EachDownloadWithTheDefaultSettings)
{
    SqliteErpServer server;
    VelmoraWorld world(server);
    // Written before the adapter is made, as in the other tests, so that the settings folder is
    // complete when the adapter is created on it.
    world.setSettings({{QStringLiteral("GENEL/SENDDOVIZ"), QStringLiteral("1")}});
    auto adapter = world.adapter();
    // The lambdas below hold this by reference and write into it; its content is not checked,
    // since these tests look at the statements alone.
    QByteArray S;
    // Paged downloads ask for keys above the last one received, so -1 stands for the first page
    // and 250 continues after card 250; 128 is the page size when MAXSENDRECORD is not set. Texts
    // with a date follow the world's fixed clock: the overdue ones carry 14:05:09 on 3 March 2024,
    // and the currencies take the latest rate before midnight of 4 March, so a rate from any hour
    // of 3 March still counts.
    const Golden cases[] = {
        {"stock cards, first page", [&](TestVelmora& a) { a.CreateStokStream(S, -1); },
         QStringLiteral("SELECT TOP 128 * FROM TBLSTOKLAR WHERE DELETED = 0 AND KARTNO > -1 ORDER BY KARTNO")},
        {"stock cards, later page", [&](TestVelmora& a) { a.CreateStokStream(S, 250); },
         QStringLiteral("SELECT TOP 128 * FROM TBLSTOKLAR WHERE DELETED = 0 AND KARTNO > 250 ORDER BY KARTNO")},
        {"units", [&](TestVelmora& a) { a.CreateBirimStream(S, -1); },
         QStringLiteral("SELECT TOP 128 B.KARTNO AS EXTERNALDBIND, B.* FROM TBLBIRIMLEREX B"
                        " WHERE B.STOKID IN (SELECT KARTNO FROM TBLSTOKLAR WHERE DELETED = 0)"
                        " AND B.KARTNO > -1 ORDER BY B.KARTNO")},
        {"customers", [&](TestVelmora& a) { a.CreateCariStream(S, 250); },
         QStringLiteral("SELECT TOP 128 *, 0 AS EFATURACARI FROM TBLCARI WHERE DELETED = 0 AND KARTNO > 250"
                        " ORDER BY KARTNO")},
        {"warehouses", [&](TestVelmora& a) { a.CreateDepoStream(S); },
         QStringLiteral("SELECT * FROM TBLDEPOLAR WHERE DELETED = 0")},
        {"salespeople", [&](TestVelmora& a) { a.CreatePersonelStream(S); },
         QStringLiteral("SELECT P.*, H.MAXISKONTO, H.SATISLIMITI, H.KAPASITE, H.BELGEBASLIK, ") + kCounter
             + QStringLiteral("TBLSATFATBASLIK F) X) AS FATURANO, ") + kCounter
             + QStringLiteral(
                 "TBLCARIGIRIS F) X) AS THSILATNO FROM TBLPERSONEL P"
                 " LEFT JOIN TBLPERSONELHELPER H ON H.PERSONEL = P.KARTNO WHERE ISNULL(P.DELETED, 0) = 0")},
        {"flag codes", [&](TestVelmora& a) { a.CreateBayrakKodStream(S); },
         QStringLiteral("SELECT * FROM TBLBAYRAKKODLARI")},
        {"alternative barcodes", [&](TestVelmora& a) { a.CreateMuadilKodStream(S); },
         QStringLiteral("SELECT * FROM TBLBIRIMMUADILKOD")},
        {"currencies", [&](TestVelmora& a) { a.CreateDovizStream(S); },
         QStringLiteral("SELECT D.KARTNO AS ID, D.SEMBOL, D.ACIKLAMA,"
                        " (SELECT TOP 1 K.SATIS FROM TBLKURLAR K WHERE K.DOVIZID = D.KARTNO"
                        " AND K.TARIH < '20240304 00:00:00' ORDER BY K.TARIH DESC) AS SATISKURU,"
                        " (SELECT TOP 1 K.ALIS FROM TBLKURLAR K WHERE K.DOVIZID = D.KARTNO"
                        " AND K.TARIH < '20240304 00:00:00' ORDER BY K.TARIH DESC) AS ALISKURU"
                        " FROM TBLDOVIZLER D WHERE ISNULL(D.DELETED, 0) = 0")},
        {"picture", [&](TestVelmora& a) { a.CreatePictureStream(S, 41); },
         QStringLiteral("SELECT TOP 1 KARTNO, RESIM FROM TBLSTOKLAR WHERE ISNULL(DELETED, 0) = 0"
                        " AND DATALENGTH(RESIM) > 0 AND KARTNO > 41 ORDER BY KARTNO")},
        {"banks", [&](TestVelmora& a) { a.CreateBankalarStream(S); },
         QStringLiteral("SELECT * FROM TBLBANKALAR WHERE ISNULL(DELETED, 0) = 0")},
        {"cash boxes", [&](TestVelmora& a) { a.CreateKasalarStream(S); },
         QStringLiteral("SELECT ID AS KARTNO, KASAADI, ACIKLAMA, 0 AS DELETED, KAYITTARIHI FROM TBLKASALAR")},
        {"branches", [&](TestVelmora& a) { a.CreateCariSubelerStream(S); },
         QStringLiteral("SELECT * FROM TBLCARISUBELER")},
        {"statement", [&](TestVelmora& a) { a.CreateEkstreStream(17, S); },
         QStringLiteral("SELECT TARIH, ISLEMTIPI, KARTNO, ISLEM, BORC, ALACAK FROM CARIDOKUM WHERE CARIID = 17"
                        " ORDER BY TARIH")},
        {"detailed statement", [&](TestVelmora& a) { a.CreateDetayEkstreStream(17, S); },
         QStringLiteral("SELECT TARIH, ISLEM, ISLEM AS ISLEMADI, ISLEM AS HAREKETADI, BELGENO, BIRIMADI,"
                        " CINSI AS MALINCINSI, STOKKODU, BORC, ALACAK, MIKTARI AS MIKTAR, FIYATI AS BIRIMFIYATI"
                        " FROM DETAYCARIDOKUM WHERE CARIID = 17")},
        {"stock on hand", [&](TestVelmora& a) { a.CreateEnvanterStream(S); },
         QStringLiteral("SELECT DEPOID, STOKID, SUM(DEPO) AS ENVANTER FROM DEPOSTOKDURUMU GROUP BY DEPOID, STOKID")},
        {"sales invoice lines", [&](TestVelmora& a) { a.CreateFaturaDetayStream(0, 905, S); }, detayLines("SATFAT")},
        {"sales return lines", [&](TestVelmora& a) { a.CreateFaturaDetayStream(1, 905, S); }, detayLines("SATFATIADE")},
        {"purchase invoice lines", [&](TestVelmora& a) { a.CreateFaturaDetayStream(2, 905, S); }, detayLines("ALFAT")},
        {"purchase return lines", [&](TestVelmora& a) { a.CreateFaturaDetayStream(3, 905, S); },
         detayLines("ALFATIADE")},
        {"overdue invoices", [&](TestVelmora& a) { a.createVadesiGecenFaturaStream(17, S); },
         QStringLiteral("SELECT A.BELGENO, A.ACIKLAMA, A.KARTNO, CAST(CAST('20240303 14:05:09' AS DATETIME) - A.VADE"
                        " AS INT) AS GUN, A.TUTARI, A.ODENEN, A.TUTARI - A.ODENEN AS KALAN, A.TARIH, A.VADE FROM (")
             + overdueInvoices("TBLURETIMSATFATBASLIK", 2)
             + QStringLiteral(" UNION ALL SELECT D.KARTNO AS CARIID, N'DEVİR' AS ACIKLAMA, D.ID AS KARTNO,"
                              " D.DEVIR AS TUTARI, N'DEVİR' AS BELGENO, ")
             + kPeriodStart + QStringLiteral(" AS TARIH, ") + kPeriodStart
             + QStringLiteral(" AS VADE, ISNULL((SELECT SUM(K.TUTAR) FROM TBLFATURAKAPAT K WHERE K.ISLEM = -1"
                              " AND K.BELGENO = D.KARTNO), 0) AS ODENEN FROM TBLDEVIR D WHERE D.MODULID = 1"
                              " UNION ALL ")
             + overdueInvoices("TBLSATFATBASLIK", 0)
             + QStringLiteral(") A WHERE A.CARIID = 17 AND ROUND(A.TUTARI - A.ODENEN, 2) > 0"
                              " AND A.VADE < CAST('20240303 14:05:09' AS DATETIME) ORDER BY A.VADE")},
        {"past sale prices", [&](TestVelmora& a) { a.createStokSatisFiyatlariStream(17, 33, S); },
         QStringLiteral("SELECT BELGENO, TARIH, MIKTARI, FIYATI FROM STOKHAREKET WHERE BIRIMID = 33 AND CARIID = 17"
                        " AND ISLEMTIPI = 2")},
        {"counts", [&](TestVelmora& a) { a.StartSend(S); },
         QStringLiteral("SELECT (SELECT COUNT(*) FROM TBLCARI WHERE ISNULL(DELETED, 0) = 0) AS CARI,"
                        " (SELECT COUNT(*) FROM TBLSTOKLAR WHERE ISNULL(DELETED, 0) = 0) AS STOK,"
                        " (SELECT COUNT(*) FROM TBLSTOKLAR WHERE ISNULL(DELETED, 0) = 0 AND DATALENGTH(RESIM) > 0)"
                        " AS PICTURE,"
                        " (SELECT COUNT(*) FROM TBLBIRIMLEREX WHERE STOKID IN"
                        " (SELECT KARTNO FROM TBLSTOKLAR WHERE ISNULL(DELETED, 0) = 0)) AS BIRIM,"
                        " (SELECT COUNT(*) FROM TBLPERSONEL WHERE ISNULL(DELETED, 0) = 0) AS PERSONEL,"
                        " (SELECT COUNT(*) FROM TBLDEPOLAR WHERE ISNULL(DELETED, 0) = 0) AS DEPO,"
                        " (SELECT COUNT(*) FROM TBLKASALAR WHERE ISNULL(DELETED, 0) = 0) AS KASA,"
                        " (SELECT COUNT(*) FROM TBLBANKALAR WHERE ISNULL(DELETED, 0) = 0) AS BANKA")},
        {"next key", [&](TestVelmora& a) { a.nextKartNo(12, QStringLiteral("TBLSATFATBASLIK")); },
         QStringLiteral("SELECT ISNULL((SELECT MAX(KARTNO) FROM IDRESERV WHERE MODULID = 12), 0) AS K1,"
                        " ISNULL((SELECT MAX(KARTNO) FROM TBLSATFATBASLIK), 0) AS K2")},
        {"reserve a key", [&](TestVelmora& a) { a.reserveKartNo(12, 5); },
         QStringLiteral("INSERT INTO IDRESERV (KARTNO, MODULID) VALUES (5, 12)")},
        {"release a key", [&](TestVelmora& a) { a.releaseKartNo(12, 5); },
         QStringLiteral("DELETE FROM IDRESERV WHERE KARTNO = 5 AND MODULID = 12")},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the name says
    // which one it was.
    for (const Golden& c : cases)
        EXPECT_EQ(statementsOf(world, *adapter, c.call), QStringList{c.sql}) << c.name;
}

TEST(VelmoraSqlText, SettingsShapeTheStatements)
{
    struct Case {
        const char* name;
        // Keys are written as section/key. The connection keys are not repeated here, as the
        // world's constructor has already written them.
        QMap<QString, QString> settings;
        Call call;
        QString sql;
    };
    QByteArray S;
    // OP chooses the comparison: 0 gives 'ANK%', 1 gives '%X', 2 puts % on both sides, 4 gives =
    // and 5 gives <>. FIELD chooses the column, counted separately per filter: 1 is CINSI for
    // stock but BANKAADI for banks. A quote in the value is doubled, and %1 in it must come
    // through unchanged, which it would not if a later QString::arg ran over the text. For units
    // the condition belongs inside the subselect, because KOD5 is a column of the stock cards.
    const Case cases[] = {
        {"MAXSENDRECORD, first page",
         {{QStringLiteral("GENEL/MAXSENDRECORD"), QStringLiteral("2")}},
         [&](TestVelmora& a) { a.CreateStokStream(S, -1); },
         QStringLiteral("SELECT TOP 2 * FROM TBLSTOKLAR WHERE DELETED = 0 AND KARTNO > -1 ORDER BY KARTNO")},
        {"MAXSENDRECORD, later page",
         {{QStringLiteral("GENEL/MAXSENDRECORD"), QStringLiteral("50")}},
         [&](TestVelmora& a) { a.CreateCariStream(S, 7345); },
         QStringLiteral("SELECT TOP 50 *, 0 AS EFATURACARI FROM TBLCARI WHERE DELETED = 0 AND KARTNO > 7345"
                        " ORDER BY KARTNO")},
        {"customer filter OP 0 FIELD 12",
         {{QStringLiteral("CARIFILTRE/OP"), QStringLiteral("0")},
          {QStringLiteral("CARIFILTRE/FIELD"), QStringLiteral("12")},
          {QStringLiteral("CARIFILTRE/VALUE"), QStringLiteral("ANK")}},
         [&](TestVelmora& a) { a.CreateCariStream(S, -1); },
         QStringLiteral("SELECT TOP 128 *, 0 AS EFATURACARI FROM TBLCARI WHERE DELETED = 0 AND SEHIR LIKE N'ANK%'"
                        " AND KARTNO > -1 ORDER BY KARTNO")},
        {"customer filter with a quote and a marker-like text",
         {{QStringLiteral("CARIFILTRE/OP"), QStringLiteral("2")},
          {QStringLiteral("CARIFILTRE/FIELD"), QStringLiteral("3")},
          {QStringLiteral("CARIFILTRE/VALUE"), QStringLiteral("Ö'%1x")}},
         [&](TestVelmora& a) { a.CreateCariStream(S, 9); },
         QStringLiteral("SELECT TOP 128 *, 0 AS EFATURACARI FROM TBLCARI WHERE DELETED = 0"
                        " AND GRUPADI LIKE N'%Ö''%1x%' AND KARTNO > 9 ORDER BY KARTNO")},
        {"stock filter on the stock cards",
         {{QStringLiteral("STOKFILTRE/OP"), QStringLiteral("4")},
          {QStringLiteral("STOKFILTRE/FIELD"), QStringLiteral("1")},
          {QStringLiteral("STOKFILTRE/VALUE"), QStringLiteral("Çay'ın")}},
         [&](TestVelmora& a) { a.CreateStokStream(S, -1); },
         QStringLiteral("SELECT TOP 128 * FROM TBLSTOKLAR WHERE DELETED = 0 AND KARTNO > -1 AND CINSI = N'Çay''ın'"
                        " ORDER BY KARTNO")},
        {"stock filter on the units",
         {{QStringLiteral("STOKFILTRE/OP"), QStringLiteral("1")},
          {QStringLiteral("STOKFILTRE/FIELD"), QStringLiteral("8")},
          {QStringLiteral("STOKFILTRE/VALUE"), QStringLiteral("X")}},
         [&](TestVelmora& a) { a.CreateBirimStream(S, 12); },
         QStringLiteral("SELECT TOP 128 B.KARTNO AS EXTERNALDBIND, B.* FROM TBLBIRIMLEREX B WHERE B.STOKID IN"
                        " (SELECT KARTNO FROM TBLSTOKLAR WHERE DELETED = 0 AND KOD5 LIKE N'%X') AND B.KARTNO > 12"
                        " ORDER BY B.KARTNO")},
        {"bank filter",
         {{QStringLiteral("BANKAFILTRE/OP"), QStringLiteral("5")},
          {QStringLiteral("BANKAFILTRE/FIELD"), QStringLiteral("1")},
          {QStringLiteral("BANKAFILTRE/VALUE"), QStringLiteral("Ziraat")}},
         [&](TestVelmora& a) { a.CreateBankalarStream(S); },
         QStringLiteral("SELECT * FROM TBLBANKALAR WHERE ISNULL(DELETED, 0) = 0 AND BANKAADI <> N'Ziraat'")},
        {"a filter without a value filters nothing",
         {{QStringLiteral("STOKFILTRE/OP"), QStringLiteral("6")},
          {QStringLiteral("STOKFILTRE/FIELD"), QStringLiteral("3")}},
         [&](TestVelmora& a) { a.CreateStokStream(S, -1); },
         QStringLiteral("SELECT TOP 128 * FROM TBLSTOKLAR WHERE DELETED = 0 AND KARTNO > -1 ORDER BY KARTNO")},
    };
    // A new world for each case keeps the filter of one case out of the settings of the next.
    for (const Case& c : cases) {
        SqliteErpServer server;
        VelmoraWorld world(server);
        world.setSettings(c.settings);
        auto adapter = world.adapter();
        EXPECT_EQ(statementsOf(world, *adapter, c.call), QStringList{c.sql}) << c.name;
    }
}

// The customer filter must reach the customer count, and the stock filter both the stock count and
// the unit count, whose subselect repeats it. The picture count is expected with no filter
// condition.
TEST(VelmoraSqlText, FiltersReachTheCounts)
{
    SqliteErpServer server;
    VelmoraWorld world(server);
    // The bank filter has OP and VALUE but no FIELD, and the bank count is expected without a
    // condition.
    world.setSettings({{QStringLiteral("CARIFILTRE/OP"), QStringLiteral("0")},
                       {QStringLiteral("CARIFILTRE/FIELD"), QStringLiteral("12")},
                       {QStringLiteral("CARIFILTRE/VALUE"), QStringLiteral("ANK")},
                       {QStringLiteral("STOKFILTRE/OP"), QStringLiteral("0")},
                       {QStringLiteral("STOKFILTRE/FIELD"), QStringLiteral("0")},
                       {QStringLiteral("STOKFILTRE/VALUE"), QStringLiteral("A")},
                       {QStringLiteral("BANKAFILTRE/OP"), QStringLiteral("0")},
                       {QStringLiteral("BANKAFILTRE/VALUE"), QStringLiteral("Z")}});
    auto adapter = world.adapter();
    QByteArray S;
    const QStringList sql = statementsOf(world, *adapter, [&](TestVelmora& a) { a.StartSend(S); });
    // ASSERT, because front() below must not be called on an empty list.
    ASSERT_EQ(sql.size(), 1);
    // Each part runs up to the closing bracket and the alias, so it also shows that nothing
    // follows the condition: DATALENGTH(RESIM) > 0) AS PICTURE would not match if a filter stood
    // behind it.
    for (const char* part :
         {"FROM TBLCARI WHERE ISNULL(DELETED, 0) = 0 AND SEHIR LIKE N'ANK%') AS CARI,",
          "FROM TBLSTOKLAR WHERE ISNULL(DELETED, 0) = 0 AND STOKKODU LIKE N'A%') AS STOK,",
          "FROM TBLSTOKLAR WHERE ISNULL(DELETED, 0) = 0 AND DATALENGTH(RESIM) > 0) AS PICTURE,",
          "WHERE STOKID IN (SELECT KARTNO FROM TBLSTOKLAR WHERE ISNULL(DELETED, 0) = 0 AND STOKKODU LIKE N'A%'))"
          " AS BIRIM,",
          "FROM TBLBANKALAR WHERE ISNULL(DELETED, 0) = 0) AS BANKA"})
        EXPECT_TRUE(sql.front().contains(QString::fromUtf8(part))) << part << "\n" << sql.front().toStdString();
}

// The setting FIRMAADI is compared with the column FIRMAKODU, not with the firm's name, and its
// quote has to arrive doubled.
TEST(VelmoraSqlText, TheCatalogueIsAskedForTheFirmAndPeriodOfTheSettings)
{
    SqliteErpServer server;
    VelmoraWorld world(server);
    // No catalogue row has this firm or period, so the test is about the text sent and not about a
    // database being found.
    world.setSettings({{QStringLiteral("DATABASE/FIRMAADI"), QStringLiteral("O'01")},
                       {QStringLiteral("DATABASE/DONEMADI"), QStringLiteral("2024 İkinci")}});
    // The adapter is dropped at once; the look-up has been sent by then.
    world.adapter();
    // The log is not cleared first, since the statement is sent while the adapter is made. The
    // single expected entry also means that the world's own set-up of the catalogue must not
    // appear in the log.
    EXPECT_EQ(
        server.statementsOn(world.catalogue()),
        QStringList{QStringLiteral("SELECT TOP 1 D.DATABASEADI FROM TBLDONEMLER D"
                                   " INNER JOIN TBLFIRMALAR F ON F.ID = D.FIRMAID"
                                   " WHERE F.FIRMAKODU = N'O''01' AND D.DONEMADI = N'2024 İkinci' ORDER BY D.ID")});
}
