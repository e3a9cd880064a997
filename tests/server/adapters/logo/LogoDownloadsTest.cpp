// Every download of the LOGO adapter from rows of LOGO's tables: which rows
// go out, in which order and pages, and the values worked out on the way
// (prices without VAT, the price group from the special code, the address
// in one text, stock on hand, document counters, password hashes, counts).
// On the double the rows are real SQLite rows; with VL_TEST_MSSQL the same
// tests run the adapter's T-SQL on a real SQL Server.

#include "LogoWorldTest.h"
#include "SqliteErpServer.h"

#include "core/Clock.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"
#include "secrets/PasswordHash.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

using namespace vl::test;
using namespace vl::records;
using vl::server::AdapterError;

namespace {

// Tests put rows straight into LOGO's tables, run one download and compare the decoded records.
// The row helpers fix the common columns and leave open those that decide whether a row is sent.
class LogoDownloads : public LogoWorldTest {
protected:
    void insert(const char* table, const QVariantMap& row) { world().insert(QLatin1String(table), row); }

    // Makes a new adapter on each call, so settings changed between two downloads take effect. The
    // byte count must be a whole number of records; a remainder would mean a wrong record type or
    // a cut answer.
    template <class Rec>
    std::vector<Rec> download(const std::function<void(TestLogo&, QByteArray&)>& call)
    {
        auto adapter = world().adapter();
        QByteArray S;
        call(*adapter, S);
        EXPECT_EQ(S.size() % qsizetype(sizeof(Rec)), 0);
        return readRecords<Rec>(S);
    }

    // Stock card `ref` of unit set `set`, whose main unit is `set` * 10.
    void stock(int ref, int set, const char* code, int active = 0, int classType = 0)
    {
        // VAT is 18 on each card, which the unit prices rely on. ACTIVE and CLASSTYPE are
        // parameters because a card with either set to another value than 0 is left out in the
        // tests below.
        insert("LG_001_ITEMS",
               {{"LOGICALREF", ref},
                {"CODE", QString::fromUtf8(code)},
                {"NAME", QStringLiteral("Ürün ") + QString::fromUtf8(code)},
                {"SPECODE", QStringLiteral("GRUP")},
                {"VAT", 18.0},
                {"CLASSTYPE", classType},
                {"ACTIVE", active},
                {"CARDTYPE", 1},
                {"UNITSETREF", set}});
    }
    void unit(int ref, int set, const char* code, int main)
    {
        insert("LG_001_UNITSETL",
               {{"LOGICALREF", ref},
                {"CODE", QString::fromUtf8(code)},
                {"NAME", QString::fromUtf8(code)},
                {"UNITSETREF", set},
                {"LINENR", main ? 1 : 2},
                {"MAINUNIT", main},
                {"CONVFACT1", 1.0},
                {"CONVFACT2", main ? 1.0 : 12.0}});
    }
    // The special code decides the price group, and cardType and active decide whether the
    // customer is sent at all.
    void customer(int ref, const char* specode, int cardType = 1, int active = 0)
    {
        insert("LG_001_CLCARD",
               {{"LOGICALREF", ref},
                {"CODE", QStringLiteral("C%1").arg(ref)},
                {"DEFINITION_", QStringLiteral("Müşteri %1").arg(ref)},
                {"CARDTYPE", cardType},
                {"ACTIVE", active},
                {"SPECODE", QString::fromUtf8(specode)},
                {"ADDR1", QStringLiteral("Atatürk Cad. 5")},
                {"ADDR2", QStringLiteral("Kadıköy")},
                {"CITY", QStringLiteral("İSTANBUL")},
                {"DISCRATE", 2.5}});
    }
};

// Keeps the order of the records, so one comparison covers both which rows were sent and how they
// were sorted.
template <class Rec>
std::vector<qint32> keysOf(const std::vector<Rec>& records)
{
    std::vector<qint32> keys;
    for (const Rec& r : records)
        keys.push_back(r.KARTNO);
    return keys;
}

} // namespace

// Two pages of size 2 over five cards, of which three qualify.
TEST_P(LogoDownloads, StockCardsPageByKeyWithTheirMainUnitAndStockOnHand)
{
    world().setSettings({{QStringLiteral("GENEL/MAXSENDRECORD"), QStringLiteral("2")}});
    unit(100, 10, "ADET", 1);
    unit(101, 10, "KOLI", 0);
    // Inserted out of key order, so a sorted result cannot come from insertion order. Card 51 is
    // inactive and 53 has class type 2; neither may be sent.
    stock(52, 10, "A2");
    stock(50, 10, "A1");
    stock(51, 10, "PASIF", 1);
    stock(53, 10, "HIZMET", 0, 2);
    stock(55, 10, "A3");
    // INVENNO -1 is the row totalled over the warehouses and 1 is a single warehouse; adding both
    // would give 106.5 in place of 7.5.
    insert("LG_001_01_STINVTOT", {{"STOCKREF", 50}, {"INVENNO", -1}, {"ONHAND", 7.5}});
    insert("LG_001_01_STINVTOT", {{"STOCKREF", 50}, {"INVENNO", 1}, {"ONHAND", 99.0}});
    insert("LG_001_01_STINVTOT", {{"STOCKREF", 52}, {"INVENNO", -1}, {"ONHAND", -2.0}});

    // -1 asks for the start of the list; later pages pass the last key received.
    const auto first = download<TStokRecord>([](TestLogo& a, QByteArray& S) { a.CreateStokStream(S, -1); });
    // Card 51 lies between these two but takes no place on the page, so filtering happens before
    // the page is cut.
    ASSERT_EQ(keysOf(first), (std::vector<qint32>{50, 52}));
    EXPECT_EQ(text(first[0].STOKKODU), QStringLiteral("A1"));
    EXPECT_EQ(text(first[0].CINSI), QStringLiteral("Ürün A1"));
    EXPECT_EQ(text(first[0].KOD1), QStringLiteral("GRUP"));
    // 100 is the main unit of set 10, found through the card's set.
    EXPECT_EQ(first[0].ANABIRIM, 100);
    EXPECT_EQ(first[0].KDV, 18);
    EXPECT_DOUBLE_EQ(first[0].GIREN, 7.5) << "only the total over all warehouses counts";
    EXPECT_DOUBLE_EQ(first[0].CIKAN, 0);
    // The sign picks the field: 7.5 goes to GIREN, while -2 goes to CIKAN with its sign kept, and
    // the other field stays 0.
    EXPECT_DOUBLE_EQ(first[1].GIREN, 0);
    EXPECT_DOUBLE_EQ(first[1].CIKAN, -2);
    // 52 was the last key of the first page, so the next holds just 55; the inactive and service
    // cards do not reappear.
    const auto next = download<TStokRecord>([](TestLogo& a, QByteArray& S) { a.CreateStokStream(S, 52); });
    EXPECT_EQ(keysOf(next), (std::vector<qint32>{55}));
}

// Units are paged by a running row number instead of their key, and the record returns that number
// in EXTERNALDBIND.
TEST_P(LogoDownloads, UnitsPageByRowNumberWithPricesWithoutVat)
{
    world().setSettings({{QStringLiteral("GENEL/MAXSENDRECORD"), QStringLiteral("2")}});
    stock(50, 10, "A1");
    unit(100, 10, "ADET", 1);
    unit(101, 10, "KOLI", 0);
    unit(110, 11, "M2", 1); // a unit set no stock card uses
    unit(120, 10, "PAKET", 0);
    // PTYPE 2 rows are sale prices and PTYPE 1 a purchase price. Among the sale prices, PRIORITY 0
    // fills SATISFIYATI1 and 1 fills SATISFIYATI2.
    insert("LG_001_PRCLIST",
           {{"CARDREF", 50}, {"UOMREF", 100}, {"PTYPE", 2}, {"PRIORITY", 0}, {"PRICE", 118.0}, {"INCVAT", 1}});
    insert("LG_001_PRCLIST",
           {{"CARDREF", 50}, {"UOMREF", 100}, {"PTYPE", 2}, {"PRIORITY", 1}, {"PRICE", 59.999}, {"INCVAT", 0}});
    insert("LG_001_PRCLIST",
           {{"CARDREF", 50}, {"UOMREF", 100}, {"PTYPE", 1}, {"PRIORITY", 0}, {"PRICE", 80.0}, {"INCVAT", 0}});
    insert("LG_001_UNITBARCODE",
           {{"LOGICALREF", 1},
            {"ITEMREF", 50},
            {"UNITLINEREF", 100},
            {"LINENR", 1},
            {"BARCODE", QStringLiteral("8690001")}});
    insert("LG_001_ITMUNITA", {{"ITEMREF", 50}, {"UNITLINEREF", 101}, {"CONVFACT1", 1.0}, {"CONVFACT2", 12.0}});

    const auto first = download<TStokBirimRecord>([](TestLogo& a, QByteArray& S) { a.CreateBirimStream(S, -1); });
    ASSERT_EQ(keysOf(first), (std::vector<qint32>{100, 101}));
    EXPECT_EQ(first[0].EXTERNALDBIND, 1);
    EXPECT_EQ(first[0].STOKID, 50);
    EXPECT_EQ(text(first[0].BARKOD), QStringLiteral("8690001"));
    EXPECT_EQ(text(first[0].BIRIMADI), QStringLiteral("ADET"));
    // With INCVAT 1 the tax is taken out using the card's rate, 118 / 1.18 = 100. With INCVAT 0
    // the price is just rounded, 59.999 to 60.
    EXPECT_DOUBLE_EQ(first[0].SATISFIYATI1, 100) << "118 with 18% VAT included";
    EXPECT_DOUBLE_EQ(first[0].SATISFIYATI2, 60) << "rounded to two decimals";
    EXPECT_DOUBLE_EQ(first[0].ALISFIYATI1, 80);
    EXPECT_DOUBLE_EQ(first[1].CARPAN, 12);
    // Continues after row number 2, not after a unit key.
    const auto next = download<TStokBirimRecord>([](TestLogo& a, QByteArray& S) { a.CreateBirimStream(S, 2); });
    ASSERT_EQ(keysOf(next), (std::vector<qint32>{120})) << "the unit of no stock card is never sent";
    // Rows are numbered before units without a card are dropped: 100, 101, 110 and 120 get 1 to 4,
    // and 110 is then left out. A device must continue from the number it received, not from a
    // count of the records.
    EXPECT_EQ(next[0].EXTERNALDBIND, 4);
}

// Page size 2 over five customers, two of which are filtered out: 4 by its card type and 5 because
// it is inactive.
TEST_P(LogoDownloads, CustomersPageByKeyWithPriceGroupAddressAndBalance)
{
    world().setSettings({{QStringLiteral("GENEL/MAXSENDRECORD"), QStringLiteral("2")}});
    customer(6, "GRUPA");
    customer(2, "BAYI3");
    customer(3, "");
    customer(4, "BAYI2", 22);
    customer(5, "BAYI2", 1, 1);
    // Only the TOTTYP 1 row enters the balance, 150.25 - 50 = 100.25. The second row would add 999
    // if the type were ignored.
    insert("LV_001_01_GNTOTCL", {{"CARDREF", 2}, {"TOTTYP", 1}, {"DEBIT", 150.25}, {"CREDIT", 50.0}});
    insert("LV_001_01_GNTOTCL", {{"CARDREF", 2}, {"TOTTYP", 2}, {"DEBIT", 999.0}, {"CREDIT", 0.0}});
    insert("LG_001_01_CLRNUMS", {{"CLCARDREF", 2}, {"ACCRISKLIMIT", 5000.0}});

    const auto first = download<TCariRecord>([](TestLogo& a, QByteArray& S) { a.CreateCariStream(S, -1); });
    ASSERT_EQ(keysOf(first), (std::vector<qint32>{2, 3}));
    EXPECT_EQ(text(first[0].FIRMAKODU), QStringLiteral("C2"));
    EXPECT_EQ(text(first[0].FIRMAUNVANI), QStringLiteral("Müşteri 2"));
    // The group is the digit that ends the special code, so BAYI3 gives 3; without such a digit it
    // falls back to 1.
    EXPECT_EQ(first[0].FIYATGRUBU, 3);
    EXPECT_EQ(first[1].FIYATGRUBU, 1) << "no special code";
    // The two address lines are joined by a single CR, and the city travels in its own field.
    EXPECT_EQ(text(first[0].ADRES), QStringLiteral("Atatürk Cad. 5\rKadıköy"));
    EXPECT_DOUBLE_EQ(first[0].BAKIYE, 100.25);
    EXPECT_DOUBLE_EQ(first[0].RISKLIMITI, 5000);
    // A missing totals row must read as 0 and must not drop the customer from the list.
    EXPECT_DOUBLE_EQ(first[1].BAKIYE, 0) << "a customer without totals";
    EXPECT_EQ(first[0].FIRMATIPI, 2);
    EXPECT_EQ(text(first[0].SEHIR), QStringLiteral("İSTANBUL"));
    // Customer 3 ended the first page. 4 and 5 are skipped, so 6 comes next although it was
    // inserted first.
    const auto next = download<TCariRecord>([](TestLogo& a, QByteArray& S) { a.CreateCariStream(S, 3); });
    ASSERT_EQ(keysOf(next), (std::vector<qint32>{6}));
    EXPECT_EQ(next[0].FIYATGRUBU, 1) << "a special code ending in a letter";
}

// A salesperson is sent if the row belongs to the firm and has a helper row, and the password
// leaves the server as a hash.
TEST_P(LogoDownloads, SalespeopleNeedAHelperRowAndGetOnlyAPasswordHash)
{
    insert("LG_SLSMAN",
           {{"LOGICALREF", 7},
            {"FIRMNR", 1},
            {"CODE", QStringLiteral("AHMET")},
            {"DEFINITION_", QStringLiteral("Ahmet Yılmaz")},
            {"SPECODE", QStringLiteral("ahmet")},
            {"CYPHCODE", QStringLiteral("Gizli1")}});
    // Person 8 belongs to the firm but has no helper row; person 9 has one but belongs to firm 2.
    // Each breaks one condition.
    insert("LG_SLSMAN", {{"LOGICALREF", 8}, {"FIRMNR", 1}, {"CODE", QStringLiteral("YARDIMSIZ")}});
    insert("LG_SLSMAN", {{"LOGICALREF", 9}, {"FIRMNR", 2}, {"CODE", QStringLiteral("BASKA")}});
    insert("LG_001_01_TBLPERSONELHELPER",
           {{"PERSONEL", 7},
            {"DEPO", 3},
            {"FINANSMANKASA", 4},
            {"KAPASITE", 1500.0},
            {"SATISLIMITI", 250.0},
            {"BELGEBASLIK", QStringLiteral("AH")}});
    insert("LG_001_01_TBLPERSONELHELPER", {{"PERSONEL", 9}, {"DEPO", 1}});
    // Of these numbers AH000041 and AH000007 count, and the higher gives 41. AH00A099 has a letter
    // among the digits, AH has no digits, and BX000500 is larger but carries another prefix.
    for (const char* no : {"AH000041", "AH00A099", "AH", "BX000500", "AH000007"})
        insert("LG_001_01_INVOICE", {{"FICHENO", QString::fromLatin1(no)}});

    const auto people = download<TPersonelRecord>([](TestLogo& a, QByteArray& S) { a.CreatePersonelStream(S); });
    ASSERT_EQ(keysOf(people), (std::vector<qint32>{7}));
    const TPersonelRecord& p = people[0];
    EXPECT_EQ(text(p.AD), QStringLiteral("AHMET"));
    EXPECT_EQ(text(p.SOYAD), QStringLiteral("Ahmet Yılmaz"));
    EXPECT_EQ(text(p.KULLANICIADI), QStringLiteral("ahmet"));
    EXPECT_EQ(p.DEPO, 3);
    EXPECT_EQ(p.DEPOKARTNO, 3);
    EXPECT_EQ(p.KASAKARTNO, 4);
    EXPECT_DOUBLE_EQ(p.KAPASITE, 1500);
    EXPECT_DOUBLE_EQ(p.SATISLIMITI, 250);
    EXPECT_EQ(text(p.BELGEBASLIK), QStringLiteral("AH"));
    EXPECT_EQ(p.FATURANO, 41) << "numbers with letters after the prefix do not count";
    // The collection counter is 41 as well, although the only document numbers inserted are
    // invoices.
    EXPECT_EQ(p.THSILATNO, 41);
    EXPECT_EQ(p.AKTIF, 1);
    // The plain text must not appear, and the hash must still accept the right password; its exact
    // form is left open.
    const QString hash = text(p.PASSWORD);
    EXPECT_NE(hash, QStringLiteral("Gizli1"));
    EXPECT_TRUE(vl::verifyLoginPassword(hash, QStringLiteral("Gizli1")));
}

// Four small downloads that send their whole list without paging, each given a row that must be
// left out or rows to be added up.
TEST_P(LogoDownloads, WarehousesCashBoxesBanksAndStockOnHand)
{
    // Warehouse number 0 is a real key and must not be mistaken for a missing one. The other row
    // belongs to firm 2 and is not sent.
    insert("L_CAPIWHOUSE", {{"NR", 0}, {"FIRMNR", 1}, {"NAME", QStringLiteral("Merkez Depo")}});
    insert("L_CAPIWHOUSE", {{"NR", 1}, {"FIRMNR", 2}, {"NAME", QStringLiteral("Başka Firma")}});
    insert("LG_001_KSCARD", {{"LOGICALREF", 3}, {"CODE", QStringLiteral("K01")}, {"NAME", QStringLiteral("Kasa")}});
    insert("LG_001_BANKACC",
           {{"LOGICALREF", 8},
            {"CODE", QStringLiteral("B1")},
            {"DEFINITION_", QStringLiteral("Banka Hesabı")},
            {"CARDTYPE", 5}});
    insert("LG_001_BANKACC", {{"LOGICALREF", 9}, {"CODE", QStringLiteral("B2")}, {"CARDTYPE", 1}});
    // Two rows of the same stock and warehouse must become one record with 2 + 3.5 = 5.5. They go
    // into the LV_ source, whereas the totals for the stock cards above are inserted under LG_.
    insert("LV_001_01_STINVTOT", {{"STOCKREF", 50}, {"INVENNO", 0}, {"ONHAND", 2.0}});
    insert("LV_001_01_STINVTOT", {{"STOCKREF", 50}, {"INVENNO", 0}, {"ONHAND", 3.5}});

    const auto depots = download<TDepoRecord>([](TestLogo& a, QByteArray& S) { a.CreateDepoStream(S); });
    ASSERT_EQ(keysOf(depots), (std::vector<qint32>{0}));
    EXPECT_EQ(text(depots[0].KOD), QStringLiteral("Merkez Depo"));
    const auto boxes = download<TKasaRecord>([](TestLogo& a, QByteArray& S) { a.CreateKasalarStream(S); });
    ASSERT_EQ(keysOf(boxes), (std::vector<qint32>{3}));
    // KASAADI carries the code of the cash box and ACIKLAMA its name.
    EXPECT_EQ(text(boxes[0].KASAADI), QStringLiteral("K01"));
    EXPECT_EQ(text(boxes[0].ACIKLAMA), QStringLiteral("Kasa"));
    const auto banks = download<TBankaRecord>([](TestLogo& a, QByteArray& S) { a.CreateBankalarStream(S); });
    ASSERT_EQ(keysOf(banks), (std::vector<qint32>{8})) << "bank accounts only";
    EXPECT_EQ(text(banks[0].BANKAADI), QStringLiteral("Banka Hesabı"));
    const auto stock = download<TEnvanterRecord>([](TestLogo& a, QByteArray& S) { a.CreateEnvanterStream(S); });
    ASSERT_EQ(stock.size(), 1u);
    EXPECT_EQ(stock[0].STOKID, 50);
    EXPECT_DOUBLE_EQ(stock[0].ENVANTER, 5.5);
}

// The counts must follow the same filters as the downloads, or a device would expect more or fewer
// records than it gets.
TEST_P(LogoDownloads, CountsForTheDevice)
{
    customer(2, "");
    // Card type 22 is not counted, nor is unit 110 below, whose set 11 belongs to no card; both
    // counts stay at 1.
    customer(4, "", 22);
    stock(50, 10, "A1");
    unit(100, 10, "ADET", 1);
    unit(110, 11, "M2", 1);
    // The bank count comes from BNCARD, while the bank download above reads BANKACC; here just the
    // former has a row.
    insert("LG_001_BNCARD", {{"LOGICALREF", 1}, {"CODE", QStringLiteral("B")}});
    world().setSettings({{QStringLiteral("GENEL/KREDIKARTKOMISYONYUZDESI"), QStringLiteral("2.5")},
                         {QStringLiteral("GENEL/KREDIKARTTAHSILATFIYATDEGISTIR"), QStringLiteral("1")},
                         {QStringLiteral("GENEL/KREDIKARTTAHSILATFIYATGRUBU"), QStringLiteral("3")}});
    const auto counts = download<TSendData>([](TestLogo& a, QByteArray& S) { a.StartSend(S); });
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0].FCari, 1);
    EXPECT_EQ(counts[0].FStok, 1);
    EXPECT_EQ(counts[0].FBirim, 1);
    EXPECT_EQ(counts[0].FBanka, 1);
    EXPECT_EQ(counts[0].FBayrak, 3) << "no BAYRAKKOD.TXT";
    EXPECT_EQ(counts[0].FKrediKartTahsilatFiyatDegistir, 1);
    EXPECT_EQ(counts[0].FKrediKartTahsilatFiyatGrubu, 3);
    EXPECT_DOUBLE_EQ(counts[0].FKredKartKomisyonu, 2.5);

    QFile bayrak(world().path(QStringLiteral("BAYRAKKOD.TXT")));
    ASSERT_TRUE(bayrak.open(QIODevice::WriteOnly));
    // Four lines give 4 in place of the default 3, and the line break at the end does not count as
    // a fifth.
    bayrak.write("27\r\n28\r\n29\r\n20\r\n");
    bayrak.close();
    EXPECT_EQ(download<TSendData>([](TestLogo& a, QByteArray& S) { a.StartSend(S); })[0].FBayrak, 4);

    // A comma is not accepted as the decimal sign; the setting must raise an error, not be read as
    // 2 or 25.
    world().setSettings({{QStringLiteral("GENEL/KREDIKARTKOMISYONYUZDESI"), QStringLiteral("2,5")}});
    // Made outside the EXPECT_THROW, so the bad value has to surface in StartSend and not while
    // connecting.
    auto adapter = world().adapter();
    QByteArray S;
    EXPECT_THROW(adapter->StartSend(S), AdapterError);
}

INSTANTIATE_TEST_SUITE_P(OnDouble, LogoDownloads, ::testing::Values(ErpServerKind::Double));
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, LogoDownloads, ::testing::Values(ErpServerKind::Live));

// The suggested order for a salesperson is built from one earlier day's sales out of the given
// warehouse, with the day chosen from the weekday of the current date. This runs on the double
// alone.
TEST(LogoRequestSales, WhatWasSoldAWeekAgoFromTheWarehouse)
{
    SqliteErpServer server;
    LogoWorld world(server);
    // The unit key is twice the stock key, so a record with the wrong unit is easy to spot: stock
    // 50 goes with unit 100.
    const auto line = [&](int stock, double amount, const QDate& day, int depo = 2, int person = 7) {
        world.insert(QStringLiteral("LG_001_01_STLINE"),
                     {{"STOCKREF", stock},
                      {"UOMREF", stock * 2},
                      {"AMOUNT", amount},
                      {"TRCODE", 8},
                      {"IOCODE", 3},
                      {"DATE_", QDateTime(day, QTime(0, 0))},
                      {"SOURCEINDEX", depo},
                      {"SALESMANREF", person}});
    };
    // 26 February lies 6 days before 3 March, as 2024 is a leap year.
    const QDate sixBack(2024, 2, 26);
    // The two lines of stock 50 must merge into one of 3 + 2 = 5. Stock 52 was sold from warehouse
    // 3 and 53 a day later, so both stay out.
    line(50, 3, sixBack);
    line(50, 2, sixBack);
    line(51, 1, sixBack);
    line(52, 9, sixBack, 3);
    line(53, 9, sixBack.addDays(1));
    auto adapter = world.adapter();
    QByteArray S;
    adapter->createTalepFatura(2, 7, S);
    const auto lines = readRecords<TTalepSatirRecord>(S);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].STOKID, 50);
    EXPECT_EQ(lines[0].BIRIMID, 100);
    EXPECT_DOUBLE_EQ(lines[0].MIKTAR, 5);
    EXPECT_EQ(lines[1].STOKID, 51);

    struct Case {
        QDate today;
        const char* back;
    };
    // Saturday 2 March goes back 5 days; Sunday 3 March and Monday 4 March go back 6. The comma in
    // the searched text ends the number, so a longer one starting with the same digit does not
    // match.
    for (const Case& c : {Case{QDate(2024, 3, 2), "GETDATE() - 5,"}, Case{QDate(2024, 3, 3), "GETDATE() - 6,"},
                          Case{QDate(2024, 3, 4), "GETDATE() - 6,"}}) {
        SCOPED_TRACE(c.today.toString().toStdString());
        // The adapter made earlier is kept, so the date has to be taken from the clock at each
        // call and not when connecting.
        vl::Clock::setInstance(std::make_shared<vl::FixedClock>(QDateTime(c.today, QTime(9, 0))));
        server.clearLog();
        QByteArray out;
        adapter->createTalepFatura(2, 7, out);
        ASSERT_EQ(server.statements().size(), 1u);
        EXPECT_TRUE(server.statements()[0].sql.contains(QLatin1String(c.back)))
            << server.statements()[0].sql.toStdString();
    }

    // A failing query here gives an empty answer instead of an exception, so the caller cannot
    // tell it from a day without sales.
    server.refuse(world.database(), QStringLiteral("FROM LG_001_01_STLINE"), QStringLiteral("deadlock victim"));
    QByteArray none;
    EXPECT_NO_THROW(adapter->createTalepFatura(2, 7, none));
    EXPECT_TRUE(none.isEmpty());
}
