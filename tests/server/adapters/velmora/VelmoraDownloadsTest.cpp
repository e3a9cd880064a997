// Every download of the Velmora adapter from rows of the back office's
// tables: which rows go out, in which order and pages, and the values the
// adapter computes itself (warehouse fill-ins, document counters and prefix,
// password hashes, rates without a quote, line totals, overdue amounts and
// days, NULLs as zeros, texts cut to their fields). On the double the rows
// are real SQLite rows; with VL_TEST_MSSQL the same tests run the adapter's
// T-SQL on a real SQL Server.

#include "SqliteErpServer.h"
#include "VelmoraWorldTest.h"

#include "records/RecordStream.h"
#include "records/SmallAnswers.h"
#include "secrets/PasswordHash.h"
#include "store/TsqliteDM.h"

#include <gtest/gtest.h>

#include <QFile>

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <tuple>

using namespace vl::test;
using namespace vl::records;
using vl::server::AdapterError;

namespace {

// Builds a local-time moment; parts left out are zero, so at(2024, 2, 10) is midnight. The same
// helper writes the rows and the expected values, which keeps both sides in one time zone.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// Reduces a download to its keys in stream order. One comparison with a list of keys then checks
// the filter, the order and the page size together.
template <class Rec>
std::vector<qint32> keysOf(const std::vector<Rec>& records)
{
    std::vector<qint32> keys;
    for (const Rec& r : records)
        keys.push_back(r.KARTNO);
    return keys;
}

// Compares whole records, including fields no test names and any padding. The expected record
// therefore has to start from zeroed<Rec>(), or leftover bytes would make equal records differ.
template <class Rec>
bool sameBytes(const Rec& a, const Rec& b)
{
    return std::memcmp(&a, &b, sizeof(Rec)) == 0;
}

// Runs once per server kind given at the end of the file. Each test fills the tables first, then
// takes an adapter from world() and reads its streams back as records.
class VelmoraDownloads : public VelmoraWorldTest {
protected:
    // Columns left out of the map are not written, and several tests rely on them arriving as
    // NULL. A NULL put in on purpose is written as QVariant().
    void insert(const char* table, const QVariantMap& row) { m_world->insert(QLatin1String(table), row); }

    // Runs one stream method on an empty buffer and splits the result into records. Rec appears
    // only in the return type, so each caller has to name it, and it must be the record type which
    // that stream writes.
    template <class Rec>
    std::vector<Rec> download(TestVelmora& adapter, const std::function<void(TestVelmora&, QByteArray&)>& call)
    {
        QByteArray S;
        call(adapter, S);
        // A remainder means a record was cut short or Rec is the wrong type. It is checked before
        // splitting, since a partial record at the end could otherwise go unnoticed.
        EXPECT_EQ(S.size() % qsizetype(sizeof(Rec)), 0);
        return readRecords<Rec>(S);
    }
};

} // namespace

// Walks the whole table as a device would: start after -1, pass the last key received, stop at an
// empty page. With two cards a page the calls give 1 and 2, then 3 and 6, then nothing.
TEST_P(VelmoraDownloads, StockCardsComeInKeyOrderAndPagesWithoutDeletedOnes)
{
    // A page of two makes six rows enough to cross a page border. The setting goes in before the
    // adapter is created, so the adapter starts with it.
    world().setSettings({{QStringLiteral("GENEL/MAXSENDRECORD"), QStringLiteral("2")}});
    // Card 3 goes in before 1 and 2, so insertion order cannot pass for key order. Its Turkish
    // letters also check the text conversion on the way out.
    insert("TBLSTOKLAR",
           {{"KARTNO", 3},
            {"CINSI", QStringLiteral("Çay Şekeri")},
            {"STOKKODU", QStringLiteral("ÇAY-01")},
            {"KDV", 18},
            {"KDVDAHIL", 1},
            {"GIREN", 12.5},
            {"CIKAN", 2.25},
            {"KAYITTARIHI", at(2024, 1, 15, 9, 30)},
            {"DELETED", 0}});
    // Both texts are longer than their fields: 300 characters against room for 254, and 64 against
    // room for 63.
    insert("TBLSTOKLAR",
           {{"KARTNO", 1},
            {"CINSI", QString(300, QLatin1Char('x'))},
            {"STOKKODU", QString(64, QLatin1Char('S'))},
            {"DELETED", 0}});
    insert("TBLSTOKLAR", {{"KARTNO", 2}, {"DELETED", 0}});
    // Cards 4 and 5 lie between 3 and 6. If the limit were applied before the filter, the page
    // after 3 would come back short.
    insert("TBLSTOKLAR", {{"KARTNO", 4}, {"DELETED", 1}});
    insert("TBLSTOKLAR", {{"KARTNO", 5}, {"DELETED", QVariant()}});
    insert("TBLSTOKLAR", {{"KARTNO", 6}, {"DELETED", 0}});
    auto adapter = world().adapter();
    // Returns the page that follows the given key. The key itself is excluded, so -1 starts before
    // the first card.
    const auto page = [&](qint32 after) {
        return download<TStokRecord>(*adapter,
                                     [after](TestVelmora& a, QByteArray& S) { a.CreateStokStream(S, after); });
    };

    const auto first = page(-1);
    EXPECT_EQ(keysOf(first), (std::vector<qint32>{1, 2}));
    EXPECT_EQ(keysOf(page(2)), (std::vector<qint32>{3, 6})) << "a card with DELETED NULL is not sent";
    EXPECT_TRUE(page(6).empty());

    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(text(first[0].CINSI), QString(254, QLatin1Char('x'))) << "cut to its field";
    EXPECT_EQ(text(first[0].STOKKODU), QString(63, QLatin1Char('S')));
    // Card 2 has only its key and DELETED filled. Comparing all bytes with a zeroed record shows
    // that no NULL column leaves stray data behind, whichever field it is.
    auto empty = zeroed<TStokRecord>();
    empty.KARTNO = 2;
    EXPECT_TRUE(sameBytes(first[1], empty)) << "NULL columns give zeros";

    const TStokRecord cay = page(2).front();
    EXPECT_EQ(text(cay.CINSI), QStringLiteral("Çay Şekeri"));
    EXPECT_EQ(text(cay.STOKKODU), QStringLiteral("ÇAY-01"));
    EXPECT_EQ(cay.KDV, 18);
    EXPECT_EQ(cay.KDVDAHIL, 1);
    EXPECT_DOUBLE_EQ(cay.GIREN, 12.5);
    EXPECT_DOUBLE_EQ(cay.CIKAN, 2.25);
    EXPECT_EQ(moment(cay.KAYITTARIHI), at(2024, 1, 15, 9, 30));
}

// A unit has no deleted mark of its own in these rows; whether it goes out depends on its stock
// card. Only card 1 has DELETED = 0, so units 11 and 12 stay behind with cards 2 and 3.
TEST_P(VelmoraDownloads, UnitsOfLiveStockCardsCarryTheirOwnKey)
{
    insert("TBLSTOKLAR", {{"KARTNO", 1}, {"DELETED", 0}});
    insert("TBLSTOKLAR", {{"KARTNO", 2}, {"DELETED", 1}});
    insert("TBLSTOKLAR", {{"KARTNO", 3}, {"DELETED", QVariant()}});
    // Unit 13 is inserted before unit 10, so the expected order 10, 13 can only come from sorting
    // by key.
    insert("TBLBIRIMLEREX", {{"KARTNO", 13}, {"STOKID", 1}});
    insert("TBLBIRIMLEREX",
           {{"KARTNO", 10},
            {"STOKID", 1},
            {"BARKOD", QStringLiteral("8690000000011")},
            {"BIRIMADI", QStringLiteral("Koli")},
            {"SATISFIYATI1", 120.5},
            {"SATISFIYATIPB1", 1},
            {"CARPAN", 12.0}});
    insert("TBLBIRIMLEREX", {{"KARTNO", 11}, {"STOKID", 2}});
    insert("TBLBIRIMLEREX", {{"KARTNO", 12}, {"STOKID", 3}});
    auto adapter = world().adapter();
    const auto units =
        download<TStokBirimRecord>(*adapter, [](TestVelmora& a, QByteArray& S) { a.CreateBirimStream(S, -1); });
    ASSERT_EQ(keysOf(units), (std::vector<qint32>{10, 13}));
    // EXTERNALDBIND repeats the unit's own KARTNO, not the key of its stock card, which is 1 for
    // both units.
    EXPECT_EQ(units[0].EXTERNALDBIND, 10);
    EXPECT_EQ(units[1].EXTERNALDBIND, 13);
    EXPECT_EQ(units[0].STOKID, 1);
    EXPECT_EQ(text(units[0].BARKOD), QStringLiteral("8690000000011"));
    EXPECT_EQ(text(units[0].BIRIMADI), QStringLiteral("Koli"));
    EXPECT_DOUBLE_EQ(units[0].SATISFIYATI1, 120.5);
    EXPECT_EQ(units[0].SATISFIYATIPB1, 1);
    EXPECT_DOUBLE_EQ(units[0].CARPAN, 12.0);
    // Unit 13 was stored without CARPAN. The NULL arrives as 0, and no factor of 1 is filled in
    // for it.
    EXPECT_DOUBLE_EQ(units[1].CARPAN, 0.0);
}

// The same adapter downloads before and after the table gains the column EFATURACARI. The test
// therefore also shows that the adapter does not hold on to an earlier finding that the column is
// missing.
TEST_P(VelmoraDownloads, CustomersTakeTheirEInvoiceFlagWhereTheTableHasIt)
{
    // Customers 5 and 7 sit on either side of the field's limit: a code of 63 characters fits
    // exactly, one of 64 loses its last.
    insert("TBLCARI",
           {{"KARTNO", 5},
            {"FIRMAKODU", QString(63, QLatin1Char('K'))},
            {"FIRMAADI", QStringLiteral("Öztürk Gıda Ltd. Şti.")},
            {"BAKIYE", 1234.56},
            {"FIYATGRUBU", 2},
            {"DELETED", 0}});
    insert("TBLCARI", {{"KARTNO", 6}, {"DELETED", 1}});
    insert("TBLCARI", {{"KARTNO", 7}, {"FIRMAKODU", QString(64, QLatin1Char('K'))}, {"DELETED", 0}});
    auto adapter = world().adapter();
    const auto page = [&](qint32 after) {
        return download<TCariRecord>(*adapter,
                                     [after](TestVelmora& a, QByteArray& S) { a.CreateCariStream(S, after); });
    };

    const auto all = page(-1);
    ASSERT_EQ(keysOf(all), (std::vector<qint32>{5, 7}));
    EXPECT_EQ(text(all[0].FIRMAKODU), QString(63, QLatin1Char('K'))) << "63 units arrive whole";
    EXPECT_EQ(text(all[1].FIRMAKODU), QString(63, QLatin1Char('K'))) << "64 units are cut to 63";
    EXPECT_EQ(text(all[0].FIRMAADI), QStringLiteral("Öztürk Gıda Ltd. Şti."));
    EXPECT_DOUBLE_EQ(all[0].BAKIYE, 1234.56);
    EXPECT_EQ(all[0].FIYATGRUBU, 2);
    // Without the column the download must still work and send 0, since a query naming a missing
    // column would fail as a whole.
    EXPECT_EQ(all[0].EFATURACARI, 0);
    EXPECT_EQ(all[1].EFATURACARI, 0);

    // Adding and filling the column are two calls on purpose. SQL Server compiles a batch before
    // running it, so an UPDATE in the batch that adds the column would not find it.
    world().exec(QStringLiteral("ALTER TABLE TBLCARI ADD EFATURACARI INT"));
    world().exec(QStringLiteral("UPDATE TBLCARI SET EFATURACARI = 1 WHERE KARTNO = 7"));
    const auto after = page(5);
    ASSERT_EQ(keysOf(after), (std::vector<qint32>{7})) << "the key passed is not sent again";
    EXPECT_EQ(after[0].EFATURACARI, 1);
}

// These downloads take no key and send their table in one go. They differ in how they read
// DELETED: warehouses need exactly 0, banks also accept NULL, and cash boxes ignore it.
TEST_P(VelmoraDownloads, ReferenceDownloadsCarryTheirRows)
{
    insert("TBLDEPOLAR",
           {{"KARTNO", 1}, {"KOD", QStringLiteral("D1")}, {"ACIKLAMA", QStringLiteral("Ana Depo")}, {"DELETED", 0}});
    insert("TBLDEPOLAR", {{"KARTNO", 2}, {"DELETED", 1}});
    insert("TBLDEPOLAR", {{"KARTNO", 3}, {"DELETED", QVariant()}});
    insert("TBLBAYRAKKODLARI", {{"KOD", 27}, {"BIRIMADI", QStringLiteral("Terazi")}});
    insert("TBLBIRIMMUADILKOD",
           {{"RENK", 1}, {"DESEN", 2}, {"BEDEN", 3}, {"BIRIMKARTNO", 10}, {"BARKOD", QStringLiteral("MUADIL-1")}});
    insert("TBLCARISUBELER",
           {{"CARIID", 5},
            {"ID", 2},
            {"SUBEADI", QStringLiteral("Kadıköy")},
            {"ADRESI", QStringLiteral("Moda Cd. No:1")}});
    insert("TBLBANKALAR",
           {{"KARTNO", 1},
            {"BANKAKODU", QStringLiteral("ZRT")},
            {"BANKAADI", QStringLiteral("Ziraat")},
            {"DELETED", QVariant()}});
    insert("TBLBANKALAR", {{"KARTNO", 2}, {"DELETED", 1}});
    // The only cash box is marked deleted, so the download would be empty if it filtered on that
    // column.
    insert("TBLKASALAR",
           {{"ID", 4},
            {"KASAADI", QStringLiteral("Merkez Kasa")},
            {"ACIKLAMA", QStringLiteral("K1")},
            {"DELETED", 1},
            {"KAYITTARIHI", at(2023, 12, 1, 8)}});
    auto adapter = world().adapter();

    const auto depolar = download<TDepoRecord>(*adapter, [](TestVelmora& a, QByteArray& S) { a.CreateDepoStream(S); });
    ASSERT_EQ(keysOf(depolar), (std::vector<qint32>{1})) << "DELETED NULL is not DELETED = 0";
    EXPECT_EQ(text(depolar[0].ACIKLAMA), QStringLiteral("Ana Depo"));

    const auto bayrak =
        download<TKodAdRecord>(*adapter, [](TestVelmora& a, QByteArray& S) { a.CreateBayrakKodStream(S); });
    ASSERT_EQ(bayrak.size(), 1u);
    EXPECT_EQ(bayrak[0].KOD, 27);
    EXPECT_EQ(text(bayrak[0].BIRIMADI), QStringLiteral("Terazi"));

    const auto muadil =
        download<TMuadilKodRecord>(*adapter, [](TestVelmora& a, QByteArray& S) { a.CreateMuadilKodStream(S); });
    ASSERT_EQ(muadil.size(), 1u);
    // Four different values in neighbouring fields, so two columns swapped in the query or in the
    // record would show.
    EXPECT_EQ(std::tuple(muadil[0].RENK, muadil[0].DESEN, muadil[0].BEDEN, muadil[0].BIRIMKARTNO),
              std::tuple(1, 2, 3, 10));
    EXPECT_EQ(text(muadil[0].BARKOD), QStringLiteral("MUADIL-1"));

    const auto subeler =
        download<TCariSubeRecord>(*adapter, [](TestVelmora& a, QByteArray& S) { a.CreateCariSubelerStream(S); });
    ASSERT_EQ(subeler.size(), 1u);
    EXPECT_EQ(std::pair(subeler[0].CARIID, subeler[0].ID), std::pair(5, 2));
    EXPECT_EQ(text(subeler[0].SUBEADI), QStringLiteral("Kadıköy"));
    EXPECT_EQ(text(subeler[0].ADRESI), QStringLiteral("Moda Cd. No:1"));

    const auto bankalar =
        download<TBankaRecord>(*adapter, [](TestVelmora& a, QByteArray& S) { a.CreateBankalarStream(S); });
    ASSERT_EQ(keysOf(bankalar), (std::vector<qint32>{1})) << "ISNULL(DELETED, 0) = 0 keeps DELETED NULL";
    EXPECT_EQ(text(bankalar[0].BANKAADI), QStringLiteral("Ziraat"));

    const auto kasalar =
        download<TKasaRecord>(*adapter, [](TestVelmora& a, QByteArray& S) { a.CreateKasalarStream(S); });
    ASSERT_EQ(kasalar.size(), 1u) << "deleted cash boxes go too";
    EXPECT_EQ(kasalar[0].KARTNO, 4) << "the key from ID";
    // The row holds DELETED = 1 but the record carries 0: the mark is not passed on to the
    // receiver.
    EXPECT_EQ(kasalar[0].DELETED, 0);
    EXPECT_EQ(text(kasalar[0].KASAADI), QStringLiteral("Merkez Kasa"));
    EXPECT_EQ(text(kasalar[0].ACIKLAMA), QStringLiteral("K1"));
    EXPECT_EQ(moment(kasalar[0].KAYITTARIHI), at(2023, 12, 1, 8));
}

// Ayşe has a helper row and Mehmet has none, so each computed field is tested with its source
// present and with its default. A password leaves only as a hash that still verifies the original.
TEST_P(VelmoraDownloads, SalespeopleGetWarehousesCountersAndOnlyPasswordHashes)
{
    // Only one of the two warehouse columns is filled, DEPO here and DEPOKARTNO for Mehmet. The
    // adapter copies the non-zero one into the other: 0 and 5 become 5 and 5, and 4 and 0 become 4
    // and 4.
    insert("TBLPERSONEL",
           {{"KARTNO", 1},
            {"AD", QStringLiteral("Ayşe")},
            {"PASSWORD", QStringLiteral("Gizli1")},
            {"DEPOKARTNO", 0},
            {"DEPO", 5},
            {"DELETED", 0}});
    insert("TBLPERSONEL",
           {{"KARTNO", 2},
            {"AD", QStringLiteral("Mehmet")},
            {"PASSWORD", QStringLiteral("x")},
            {"DEPOKARTNO", 4},
            {"DEPO", 0},
            {"DELETED", QVariant()}});
    insert("TBLPERSONEL", {{"KARTNO", 3}, {"DELETED", 1}});
    // BELGEBASLIK is the prefix of this salesperson's document numbers. The counters are found by
    // searching the documents for numbers that start with it.
    insert("TBLPERSONELHELPER",
           {{"PERSONEL", 1},
            {"BELGEBASLIK", QStringLiteral("A")},
            {"MAXISKONTO", 10.0},
            {"KAPASITE", 1500.0},
            {"SATISLIMITI", 25000.0}});
    int key = 1;
    // A number counts if digits alone follow the prefix. A00012 gives 12 and A7 gives 7, so the
    // highest is 12. Comparing the texts would put A7 above A00012, which is why the digits must
    // be compared as a number.
    for (const char* belgeNo : {"A00012", "A7", "AX1", "B99", "A"})
        insert("TBLSATFATBASLIK", {{"KARTNO", key++}, {"BELGENO", QString::fromLatin1(belgeNo)}, {"DELETED", 0}});
    // Collections have a counter of their own, taken from TBLCARIGIRIS. A0003 gives 3, while A12B
    // ends in a letter and is passed over; if it counted, the result would be 12.
    for (const char* belgeNo : {"A0003", "A12B"})
        insert("TBLCARIGIRIS", {{"KARTNO", key++}, {"BELGENO", QString::fromLatin1(belgeNo)}});
    auto adapter = world().adapter();
    // Downloads afresh on each call, which the password checks below need. Sorting by key fixes
    // Ayşe at index 0 and Mehmet at index 1, whatever order the stream has.
    const auto people = [&] {
        auto list =
            download<TPersonelRecord>(*adapter, [](TestVelmora& a, QByteArray& S) { a.CreatePersonelStream(S); });
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.KARTNO < b.KARTNO; });
        return list;
    };

    // Kept in a variable because ayse and mehmet are references into it.
    const auto first = people();
    ASSERT_EQ(keysOf(first), (std::vector<qint32>{1, 2})) << "ISNULL(DELETED, 0) = 0 keeps DELETED NULL";
    const TPersonelRecord& ayse = first[0];
    EXPECT_EQ(text(ayse.AD), QStringLiteral("Ayşe"));
    EXPECT_EQ(std::pair(ayse.DEPOKARTNO, ayse.DEPO), std::pair(5, 5));
    EXPECT_EQ(text(ayse.BELGEBASLIK), QStringLiteral("A"));
    EXPECT_EQ(ayse.FATURANO, 12) << "A7 and A00012 count, AX1, B99 and A do not";
    EXPECT_EQ(ayse.THSILATNO, 3);
    EXPECT_DOUBLE_EQ(ayse.MAXISKONTO, 10.0);
    EXPECT_DOUBLE_EQ(ayse.KAPASITE, 1500.0);
    EXPECT_DOUBLE_EQ(ayse.SATISLIMITI, 25000.0);
    const QString ayseHash = text(ayse.PASSWORD);
    EXPECT_TRUE(vl::looksLikePasswordHash(ayseHash)) << ayseHash.toStdString();
    EXPECT_TRUE(vl::verifyLoginPassword(ayseHash, QStringLiteral("Gizli1")));
    // A wrong password must fail too, or a check that accepts everything would pass this test.
    EXPECT_FALSE(vl::verifyLoginPassword(ayseHash, QStringLiteral("Gizli2")));

    const TPersonelRecord& mehmet = first[1];
    // B is only the default sent in place of a missing prefix. It is not used for the search, so
    // the existing invoice B99 leaves the counters at 0.
    EXPECT_EQ(text(mehmet.BELGEBASLIK), QStringLiteral("B")) << "no helper row";
    EXPECT_EQ(std::pair(mehmet.FATURANO, mehmet.THSILATNO), std::pair(0, 0)) << "B99 does not count without a prefix";
    EXPECT_EQ(std::pair(mehmet.DEPOKARTNO, mehmet.DEPO), std::pair(4, 4));
    EXPECT_DOUBLE_EQ(mehmet.MAXISKONTO, 0.0);
    EXPECT_TRUE(vl::verifyLoginPassword(text(mehmet.PASSWORD), QStringLiteral("x")));

    // A second download returns the very same text, so the hash is not made anew each time. The
    // next lines show the other half: once the password in the table changes, the old hash is
    // replaced.
    EXPECT_EQ(text(people()[0].PASSWORD), ayseHash) << "an unchanged password keeps its stored hash";
    world().exec(QStringLiteral("UPDATE TBLPERSONEL SET PASSWORD = 'Yeni' WHERE KARTNO = 1"));
    const QString changed = text(people()[0].PASSWORD);
    EXPECT_NE(changed, ayseHash);
    EXPECT_TRUE(vl::verifyLoginPassword(changed, QStringLiteral("Yeni")));
}

// Today is 3 March 2024 in this test. Of the three dollar rates the one of that day wins, although
// its hour, 16:00, has not come yet, so the limit is the end of the day and not the present
// moment.
TEST_P(VelmoraDownloads, CurrenciesGoOnlyWhenAskedForWithTheLatestRateUpToToday)
{
    insert("TBLDOVIZLER",
           {{"KARTNO", 1},
            {"SEMBOL", QStringLiteral("USD")},
            {"ACIKLAMA", QStringLiteral("Amerikan Doları")},
            {"DELETED", 0}});
    // The euro has no rate row at all and must still be sent, with 1.0 for both rates; a rate of 0
    // would turn converted amounts into nothing.
    insert("TBLDOVIZLER", {{"KARTNO", 2}, {"SEMBOL", QStringLiteral("EUR")}, {"DELETED", QVariant()}});
    insert("TBLDOVIZLER", {{"KARTNO", 3}, {"SEMBOL", QStringLiteral("GBP")}, {"DELETED", 1}});
    insert("TBLKURLAR", {{"DOVIZID", 1}, {"TARIH", at(2024, 3, 1, 10)}, {"SATIS", 31.0}, {"ALIS", 30.9}});
    insert("TBLKURLAR", {{"DOVIZID", 1}, {"TARIH", at(2024, 3, 3, 16)}, {"SATIS", 32.0}, {"ALIS", 31.8}});
    insert("TBLKURLAR", {{"DOVIZID", 1}, {"TARIH", at(2024, 3, 4, 9)}, {"SATIS", 33.0}, {"ALIS", 32.9}});
    {
        auto adapter = world().adapter();
        // Creating the adapter may already run SQL. The log is cleared after that, so the check
        // below sees only what CreateDovizStream itself sends.
        m_server->clearLog();
        QByteArray S;
        adapter->CreateDovizStream(S);
        EXPECT_TRUE(S.isEmpty()) << "SENDDOVIZ is 0";
        EXPECT_TRUE(m_server->statements().empty());
    }
    // The setting is changed after the first adapter is gone, and a new one is created to work
    // with it.
    world().setSettings({{QStringLiteral("GENEL/SENDDOVIZ"), QStringLiteral("1")}});
    auto adapter = world().adapter();
    auto rates = download<TDovizRecord>(*adapter, [](TestVelmora& a, QByteArray& S) { a.CreateDovizStream(S); });
    std::sort(rates.begin(), rates.end(), [](const auto& a, const auto& b) { return a.ID < b.ID; });
    ASSERT_EQ(rates.size(), 2u);
    EXPECT_EQ(rates[0].ID, 1);
    EXPECT_EQ(text(rates[0].SEMBOL), QStringLiteral("USD"));
    EXPECT_EQ(text(rates[0].ACIKLAMA), QStringLiteral("Amerikan Doları"));
    EXPECT_DOUBLE_EQ(rates[0].SATISKURU, 32.0) << "today's rate, later in the day than now, counts; tomorrow's not";
    EXPECT_DOUBLE_EQ(rates[0].ALISKURU, 31.8);
    EXPECT_EQ(rates[1].ID, 2);
    EXPECT_DOUBLE_EQ(rates[1].SATISKURU, 1.0) << "no rate up to today";
    EXPECT_DOUBLE_EQ(rates[1].ALISKURU, 1.0);
}

// The caller passes the key of the last picture received. Cards without a picture are skipped
// within the call, because an empty stream already means that no pictures are left.
TEST_P(VelmoraDownloads, PicturesComeOneACallAndEndWithAnEmptyStream)
{
    // The data ends in two zero bytes, so treating it as text that ends at the first zero would
    // lose them.
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000");
    insert("TBLSTOKLAR", {{"KARTNO", 2}, {"DELETED", 0}, {"RESIM", png}});
    insert("TBLSTOKLAR", {{"KARTNO", 3}, {"DELETED", 0}, {"RESIM", QVariant()}});
    // An empty value is not NULL, so a filter on NULL alone would let card 4 through. The call
    // after card 2 has to skip both 3 and 4 and land on 6.
    insert("TBLSTOKLAR", {{"KARTNO", 4}, {"DELETED", 0}, {"RESIM", QByteArray("", 0)}});
    insert("TBLSTOKLAR", {{"KARTNO", 6}, {"DELETED", 0}, {"RESIM", QByteArray("JPEG")}});
    insert("TBLSTOKLAR", {{"KARTNO", 7}, {"DELETED", 1}, {"RESIM", QByteArray("X")}});
    insert("TBLSTOKLAR", {{"KARTNO", 8}, {"DELETED", QVariant()}, {"RESIM", QByteArray("Y")}});
    auto adapter = world().adapter();
    const auto picture = [&](qint32 after) {
        QByteArray S;
        adapter->CreatePictureStream(S, after);
        return S;
    };
    // The whole stream is compared with writePicture, so the key in it is checked along with the
    // image data.
    EXPECT_EQ(picture(-1), writePicture(2, png));
    EXPECT_EQ(picture(2), writePicture(6, QByteArray("JPEG")));
    EXPECT_EQ(picture(6), writePicture(8, QByteArray("Y"))) << "ISNULL(DELETED, 0) = 0 keeps DELETED NULL";
    EXPECT_TRUE(picture(8).isEmpty());
}

// The summary and the detailed statement come from different sources, CARIDOKUM and
// DETAYCARIDOKUM. Customer 18 has a row in each, to show that both are limited to the customer
// asked for.
TEST_P(VelmoraDownloads, StatementsOfOneCustomer)
{
    // The February row goes in before the January one, so the oldest-first order below cannot come
    // from the order of insertion.
    insert("CARIDOKUM",
           {{"CARIID", 17},
            {"TARIH", at(2024, 2, 10)},
            {"ISLEMTIPI", 2},
            {"KARTNO", 905},
            {"ISLEM", QStringLiteral("Satış Faturası")},
            {"BORC", 1234.56},
            {"ALACAK", 0.0}});
    insert("CARIDOKUM",
           {{"CARIID", 17},
            {"TARIH", at(2024, 1, 5)},
            {"ISLEMTIPI", 1},
            {"KARTNO", 3},
            {"ISLEM", QStringLiteral("Tahsilat")},
            {"BORC", 0.0},
            {"ALACAK", 500.0}});
    insert("CARIDOKUM", {{"CARIID", 18}, {"TARIH", at(2024, 1, 1)}, {"ISLEM", QStringLiteral("Başka")}});
    insert("DETAYCARIDOKUM",
           {{"CARIID", 17},
            {"TARIH", at(2024, 2, 10)},
            {"ISLEM", QStringLiteral("Satış")},
            {"BELGENO", QStringLiteral("A00012")},
            {"BIRIMADI", QStringLiteral("Koli")},
            {"CINSI", QStringLiteral("Çay")},
            {"STOKKODU", QStringLiteral("ÇAY-01")},
            {"BORC", 100.0},
            {"ALACAK", 0.0},
            {"MIKTARI", 2.0},
            {"FIYATI", 50.0}});
    insert("DETAYCARIDOKUM", {{"CARIID", 18}, {"ISLEM", QStringLiteral("Başka")}});
    auto adapter = world().adapter();

    const auto ekstre =
        download<TEkstreRecord>(*adapter, [](TestVelmora& a, QByteArray& S) { a.CreateEkstreStream(17, S); });
    ASSERT_EQ(ekstre.size(), 2u);
    EXPECT_EQ(text(ekstre[0].ISLEM), QStringLiteral("Tahsilat")) << "oldest first";
    EXPECT_DOUBLE_EQ(ekstre[0].ALACAK, 500.0);
    EXPECT_EQ(std::pair(ekstre[1].ISLEMTIPI, ekstre[1].KARTNO), std::pair(2, 905));
    EXPECT_DOUBLE_EQ(ekstre[1].BORC, 1234.56) << "a Double, exact";
    EXPECT_EQ(moment(ekstre[1].TARIH), at(2024, 2, 10));

    const auto detay =
        download<TDetayEkstreRecord>(*adapter, [](TestVelmora& a, QByteArray& S) { a.CreateDetayEkstreStream(17, S); });
    ASSERT_EQ(detay.size(), 1u);
    // The single column ISLEM fills two fields, ISLEMADI and HAREKETADI. Other columns change
    // their name on the way: CINSI becomes MALINCINSI, MIKTARI becomes MIKTAR and FIYATI becomes
    // BIRIMFIYATI.
    EXPECT_EQ(text(detay[0].ISLEMADI), QStringLiteral("Satış"));
    EXPECT_EQ(text(detay[0].HAREKETADI), QStringLiteral("Satış"));
    EXPECT_EQ(text(detay[0].BELGENO), QStringLiteral("A00012"));
    EXPECT_EQ(text(detay[0].BIRIMADI), QStringLiteral("Koli"));
    EXPECT_EQ(text(detay[0].MALINCINSI), QStringLiteral("Çay"));
    EXPECT_EQ(text(detay[0].STOKKODU), QStringLiteral("ÇAY-01"));
    EXPECT_DOUBLE_EQ(detay[0].BORC, 100.0);
    EXPECT_DOUBLE_EQ(detay[0].MIKTAR, 2.0);
    EXPECT_DOUBLE_EQ(detay[0].BIRIMFIYATI, 50.0);
}

// Warehouse 1 holds card 10 in two rows, 5 and -2, which become one record with 3. Warehouse 2
// keeps its own 7.5 for the same card.
TEST_P(VelmoraDownloads, StockOnHandIsSummedPerWarehouseAndStockCard)
{
    insert("DEPOSTOKDURUMU", {{"DEPOID", 1}, {"STOKID", 10}, {"DEPO", 5.0}});
    insert("DEPOSTOKDURUMU", {{"DEPOID", 1}, {"STOKID", 10}, {"DEPO", -2.0}});
    insert("DEPOSTOKDURUMU", {{"DEPOID", 2}, {"STOKID", 10}, {"DEPO", 7.5}});
    // A sum over nothing but NULL is NULL in SQL. The pair must still be sent, with 0.
    insert("DEPOSTOKDURUMU", {{"DEPOID", 1}, {"STOKID", 11}, {"DEPO", QVariant()}});
    auto adapter = world().adapter();
    auto rows = download<TEnvanterRecord>(*adapter, [](TestVelmora& a, QByteArray& S) { a.CreateEnvanterStream(S); });
    std::vector<std::tuple<qint32, qint32, double>> got;
    for (const auto& r : rows)
        got.emplace_back(r.DEPOID, r.STOKID, r.ENVANTER);
    // Tuples sort by warehouse and then by stock card, so the comparison does not depend on the
    // order of the groups. The amounts have exact binary values, so comparing them for equality
    // works.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::tuple<qint32, qint32, double>>{{1, 10, 3.0}, {1, 11, 0.0}, {2, 10, 7.5}}));
}

// The first argument selects the table: 1 reads TBLSATFATIADEHAREKET. The second is the document's
// key, which is unique only within its table, so both are needed to find the right lines.
TEST_P(VelmoraDownloads, DocumentLinesWithTheirTotals)
{
    insert("TBLSTOKLAR",
           {{"KARTNO", 1}, {"STOKKODU", QStringLiteral("ÇAY-01")}, {"CINSI", QStringLiteral("Çay")}, {"DELETED", 0}});
    insert("TBLBIRIMLEREX", {{"KARTNO", 10}, {"STOKID", 1}, {"BIRIMADI", QStringLiteral("Koli")}});
    insert("TBLSATFATIADEHAREKET",
           {{"FATURAID", 905},
            {"STOKID", 1},
            {"BIRIMID", 10},
            {"MIKTARI", 3.0},
            {"FIYATI", 12.5},
            {"ISKONTO1", 5.0},
            {"ISKONTO4", 1.5}});
    // Neither stock card 99 nor unit 99 exists. An inner join would drop this line and the
    // document would no longer add up.
    insert("TBLSATFATIADEHAREKET",
           {{"FATURAID", 905}, {"STOKID", 99}, {"BIRIMID", 99}, {"MIKTARI", 1.0}, {"FIYATI", 2.0}});
    insert("TBLSATFATIADEHAREKET",
           {{"FATURAID", 906}, {"STOKID", 1}, {"BIRIMID", 10}, {"MIKTARI", 1.0}, {"FIYATI", 1.0}});
    // Same document key 905 but in another table. Were the tables mixed up, or both read, this
    // line would appear or change the count.
    insert("TBLSATFATHAREKET", {{"FATURAID", 905}, {"STOKID", 1}, {"BIRIMID", 10}, {"MIKTARI", 1.0}, {"FIYATI", 1.0}});
    auto adapter = world().adapter();
    auto lines = download<TFaturaDetayRecord>(
        *adapter, [](TestVelmora& a, QByteArray& S) { a.CreateFaturaDetayStream(1, 905, S); });
    // Highest price first puts the tea line (12.5) at index 0 and the line without a card (2.0) at
    // index 1.
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.FIYATI > b.FIYATI; });
    ASSERT_EQ(lines.size(), 2u) << "the sales return's lines of that document only";
    const TFaturaDetayRecord& cay = lines[0];
    EXPECT_EQ(text(cay.STOKKODU), QStringLiteral("ÇAY-01"));
    EXPECT_EQ(text(cay.CINSI), QStringLiteral("Çay"));
    EXPECT_EQ(text(cay.BIRIMADI), QStringLiteral("Koli"));
    EXPECT_DOUBLE_EQ(cay.ISKONTO1, 5.0);
    EXPECT_DOUBLE_EQ(cay.ISKONTO4, 1.5);
    EXPECT_DOUBLE_EQ(cay.MIKTARI, 3.0);
    EXPECT_DOUBLE_EQ(cay.FIYATI, 12.5);
    // 3 × 12.5 = 37.5. The discounts of 5 and 1.5 travel in their own fields and do not lower this
    // total.
    EXPECT_DOUBLE_EQ(cay.TUTARI, 37.5) << "price times quantity";
    // The reserved bytes go out as zeros, not as whatever memory held.
    EXPECT_TRUE(std::all_of(std::begin(cay.RESERVED0.b), std::end(cay.RESERVED0.b), [](auto b) { return b == 0; }));
    EXPECT_TRUE(text(lines[1].STOKKODU).isEmpty()) << "a line whose stock card is gone still comes";
    EXPECT_DOUBLE_EQ(lines[1].TUTARI, 2.0);

    // Kind 4 is not accepted here. The log is cleared first so that the statements of the
    // successful download do not count.
    m_server->clearLog();
    QByteArray S;
    EXPECT_THROW(adapter->CreateFaturaDetayStream(4, 905, S), AdapterError);
    EXPECT_TRUE(S.isEmpty());
    EXPECT_TRUE(m_server->statements().empty()) << "refused before any SQL";
}

// An open amount is the document's total less its payments, rounded to cents. Three sources feed
// both downloads: sales invoices, production invoices and opening balances. The first download
// takes one customer's overdue items singly, the second adds up all customers' items per day.
TEST_P(VelmoraDownloads, OverdueInvoicesWithWhatIsLeftToPayInDueDateOrderAndTheOpenDebtByDueDay)
{
    // Stores an invoice dated 31 days before it falls due. With VADE on 10 February, TARIH is 10
    // January, so the two dates cannot be confused in the checks.
    const auto invoice = [&](const char* table, int kartNo, int cari, const char* belgeNo, const QDateTime& vade,
                             double tutari, int deleted = 0) {
        insert(table,
               {{"KARTNO", kartNo},
                {"CARIID", cari},
                {"BELGENO", QString::fromLatin1(belgeNo)},
                {"ACIKLAMA", QStringLiteral("Fatura ") + QString::fromLatin1(belgeNo)},
                {"TARIH", vade.addDays(-31)},
                {"VADE", vade},
                {"TUTARI", tutari},
                {"DELETED", deleted}});
    };
    // ISLEM says what kind of item is paid and BELGENO which one: 0 goes with the sales invoices,
    // 2 with the production invoices, and -1 with an opening balance, where BELGENO holds the
    // customer's key.
    const auto payment = [&](int islem, int belgeNo, double tutar) {
        insert("TBLFATURAKAPAT", {{"ISLEM", islem}, {"BELGENO", belgeNo}, {"TUTAR", tutar}});
    };
    invoice("TBLSATFATBASLIK", 101, 7, "A101", at(2024, 2, 10, 12), 1000.0);
    // Two part payments have to be added up: 250 + 150 = 400 paid, 600 left of 1000.
    payment(0, 101, 250.0);
    payment(0, 101, 150.0);
    invoice("TBLSATFATBASLIK", 102, 7, "A102", at(2024, 2, 1, 12), 300.0);
    payment(0, 102, 300.0);                                                // paid in full
    invoice("TBLSATFATBASLIK", 103, 7, "A103", at(2024, 3, 10, 12), 80.0); // not due yet
    invoice("TBLSATFATBASLIK", 104, 8, "A104", at(2024, 2, 1, 12), 90.0);  // another customer
    invoice("TBLSATFATBASLIK", 105, 7, "A105", at(2024, 2, 1, 12), 70.0, 1);
    invoice("TBLSATFATBASLIK", 106, 7, "A106", at(2024, 1, 20, 12), 200.004);
    payment(0, 106, 200.0); // 0.004 left rounds to nothing
    // Shares the key 101 with a sales invoice. Matching payments by key alone would give each of
    // them 500 paid instead of 400 and 100.
    invoice("TBLURETIMSATFATBASLIK", 101, 7, "U101", at(2024, 2, 20, 12), 500.0);
    payment(2, 101, 100.0);
    insert("TBLDEVIR", {{"ID", 3}, {"KARTNO", 7}, {"MODULID", 1}, {"DEVIR", 750.0}});
    insert("TBLDEVIR", {{"ID", 4}, {"KARTNO", 8}, {"MODULID", 1}, {"DEVIR", 60.0}});
    // This row's KARTNO is a year, not a customer. It dates the opening balances to 1 January
    // 2023; the test deletes it later to see what happens without it.
    insert("TBLDEVIR", {{"ID", 1}, {"KARTNO", 2023}, {"MODULID", -99999}});
    payment(-1, 7, 50.0);
    auto adapter = world().adapter();
    const auto overdue = [&] {
        return download<TVadesiGecenFaturaRecord>(
            *adapter, [](TestVelmora& a, QByteArray& S) { a.createVadesiGecenFaturaStream(7, S); });
    };

    // Left out are A102 (paid), A103 (not due), A104 (another customer), A105 (deleted) and A106
    // (0.004 open). What remains is due on 1 January 2023, 10 February and 20 February 2024, in
    // that order.
    const auto rows = overdue();
    ASSERT_EQ(rows.size(), 3u);
    const TVadesiGecenFaturaRecord& devir = rows[0];
    EXPECT_EQ(text(devir.BELGENO), QStringLiteral("DEVİR"));
    EXPECT_EQ(text(devir.ACIKLAMA), QStringLiteral("DEVİR"));
    EXPECT_EQ(devir.KARTNO, 3) << "the opening balance's own ID";
    EXPECT_EQ(moment(devir.VADE), at(2023, 1, 1)) << "the first of January of the period's year";
    EXPECT_EQ(moment(devir.TARIH), at(2023, 1, 1));
    EXPECT_DOUBLE_EQ(devir.TUTARI, 750.0);
    EXPECT_DOUBLE_EQ(devir.ODENEN, 50.0);
    EXPECT_DOUBLE_EQ(devir.KALAN, 700.0);
    // Cutting off the fraction would give 427, so this row tells rounding from truncation. The two
    // invoices fell due at noon and have only a small fraction over, 22 and 12 days either way.
    EXPECT_EQ(devir.GUN, 428) << "427.59 days, a date-time cast to whole days rounds";

    EXPECT_EQ(text(rows[1].BELGENO), QStringLiteral("A101"));
    EXPECT_EQ(text(rows[1].ACIKLAMA), QStringLiteral("Fatura A101"));
    EXPECT_EQ(rows[1].KARTNO, 101);
    EXPECT_DOUBLE_EQ(rows[1].ODENEN, 400.0);
    EXPECT_DOUBLE_EQ(rows[1].KALAN, 600.0);
    EXPECT_EQ(rows[1].GUN, 22);
    EXPECT_EQ(moment(rows[1].TARIH), at(2024, 1, 10, 12));

    EXPECT_EQ(text(rows[2].BELGENO), QStringLiteral("U101"));
    EXPECT_DOUBLE_EQ(rows[2].ODENEN, 100.0) << "payments of the production invoice only";
    EXPECT_DOUBLE_EQ(rows[2].KALAN, 400.0);
    EXPECT_EQ(rows[2].GUN, 12);

    // With the year row gone the opening balance moves to 2024, the current year. It stays overdue
    // and so keeps its place at the front.
    world().exec(QStringLiteral("DELETE FROM TBLDEVIR WHERE MODULID = -99999"));
    const auto withoutYear = overdue();
    ASSERT_EQ(withoutYear.size(), 3u);
    EXPECT_EQ(moment(withoutYear[0].VADE), at(2024, 1, 1, 0, 0, 1)) << "the current year, at 00:00:01";

    // The devices' overdue-debt check takes every customer's open items,
    // due or not, summed per due day.
    invoice("TBLSATFATBASLIK", 107, 7, "A107", at(2024, 2, 10, 18), 40.0);
    const auto debts =
        download<TBorcVadesiRecord>(*adapter, [](TestVelmora& a, QByteArray& S) { a.CreateBorcVadesiStream(S); });
    // Ordered by customer and then by due day; the loop compares by position, so the stream's
    // order is tested too.
    struct Expected {
        qint32 cari;
        QDateTime vade;
        double borc;
    };
    // A107 is due at 18:00 and A101 at noon of the same day, so they share one record at midnight:
    // 600 + 40 = 640. The opening balances lose their one second in the same way. A103 is included
    // with 80 although it is not due yet.
    const Expected expected[] = {{7, at(2024, 1, 1), 700.0}, {7, at(2024, 2, 10), 640.0}, {7, at(2024, 2, 20), 400.0},
                                 {7, at(2024, 3, 10), 80.0}, {8, at(2024, 1, 1), 60.0},   {8, at(2024, 2, 1), 90.0}};
    // Must stop the test on a mismatch, since the loop indexes expected by the size of debts.
    ASSERT_EQ(debts.size(), std::size(expected));
    for (std::size_t i = 0; i < debts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(debts[i].CARIID, expected[i].cari);
        EXPECT_EQ(moment(debts[i].VADE), expected[i].vade);
        EXPECT_DOUBLE_EQ(debts[i].BORC, expected[i].borc);
    }
}

// The first row meets all three conditions: unit 33, customer 17 and ISLEMTIPI 2. Each of the
// others misses exactly one, so dropping any condition from the query lets one more row through.
TEST_P(VelmoraDownloads, PastSalePricesOfAUnitToACustomer)
{
    insert("STOKHAREKET",
           {{"BELGENO", QStringLiteral("A5")},
            {"TARIH", at(2024, 2, 1, 10)},
            {"MIKTARI", 2.0},
            {"FIYATI", 10.5},
            {"BIRIMID", 33},
            {"CARIID", 17},
            {"ISLEMTIPI", 2}});
    insert("STOKHAREKET", {{"BELGENO", QStringLiteral("A6")}, {"BIRIMID", 33}, {"CARIID", 17}, {"ISLEMTIPI", 1}});
    insert("STOKHAREKET", {{"BELGENO", QStringLiteral("A7")}, {"BIRIMID", 34}, {"CARIID", 17}, {"ISLEMTIPI", 2}});
    insert("STOKHAREKET", {{"BELGENO", QStringLiteral("A8")}, {"BIRIMID", 33}, {"CARIID", 18}, {"ISLEMTIPI", 2}});
    auto adapter = world().adapter();
    // The customer comes first and the unit second. Both are plain numbers, so swapping them would
    // compile and find nothing.
    const auto prices = download<TStokSatisFiyatRecord>(
        *adapter, [](TestVelmora& a, QByteArray& S) { a.createStokSatisFiyatlariStream(17, 33, S); });
    ASSERT_EQ(prices.size(), 1u);
    EXPECT_EQ(text(prices[0].BELGENO), QStringLiteral("A5"));
    EXPECT_EQ(moment(prices[0].TARIH), at(2024, 2, 1, 10));
    EXPECT_DOUBLE_EQ(prices[0].MIKTARI, 2.0);
    EXPECT_DOUBLE_EQ(prices[0].FIYATI, 10.5);
}

// StartSend answers with one fixed record of counts and options instead of rows, so it is read
// with readSendData and not with download().
TEST_P(VelmoraDownloads, StartSendCountsWhatTheDownloadsBringAndHandsOverTheOptions)
{
    // The first pair spells out its type and the braces after it take it over. The deleted marks
    // cover 0, NULL and 1, and only 1 keeps a customer from being counted.
    for (const auto& [kartNo, deleted] :
         {std::pair{1, QVariant(0)}, {2, QVariant(0)}, {3, QVariant()}, {4, QVariant(1)}})
        insert("TBLCARI", {{"KARTNO", kartNo}, {"DELETED", deleted}});
    // Of the four cards only card 1 counts as having a picture: 2 has none, 3 is deleted and the
    // value of 4 is empty.
    insert("TBLSTOKLAR", {{"KARTNO", 1}, {"DELETED", 0}, {"RESIM", QByteArray("P")}});
    insert("TBLSTOKLAR", {{"KARTNO", 2}, {"DELETED", QVariant()}});
    insert("TBLSTOKLAR", {{"KARTNO", 3}, {"DELETED", 1}, {"RESIM", QByteArray("Q")}});
    insert("TBLSTOKLAR", {{"KARTNO", 4}, {"DELETED", 0}, {"RESIM", QByteArray("", 0)}});
    // Units 10 and 11 belong to card 1 and unit 12 to card 2, which makes three. Unit 13 drops out
    // with its deleted card.
    for (const auto& [kartNo, stokId] : {std::pair{10, 1}, {11, 1}, {12, 2}, {13, 3}})
        insert("TBLBIRIMLEREX", {{"KARTNO", kartNo}, {"STOKID", stokId}});
    insert("TBLPERSONEL", {{"KARTNO", 1}, {"DELETED", 0}});
    insert("TBLPERSONEL", {{"KARTNO", 2}, {"DELETED", QVariant()}});
    insert("TBLPERSONEL", {{"KARTNO", 3}, {"DELETED", 1}});
    insert("TBLDEPOLAR", {{"KARTNO", 1}, {"DELETED", 0}});
    insert("TBLKASALAR", {{"ID", 1}, {"DELETED", 0}});
    insert("TBLKASALAR", {{"ID", 2}, {"DELETED", 1}});
    insert("TBLBANKALAR", {{"KARTNO", 1}, {"DELETED", 0}});
    world().setSettings({{QStringLiteral("GENEL/KREDIKARTTAHSILATFIYATDEGISTIR"), QStringLiteral("1")},
                         {QStringLiteral("GENEL/KREDIKARTTAHSILATFIYATGRUBU"), QStringLiteral("3")},
                         {QStringLiteral("GENEL/GPSDOGRULAMA"), QStringLiteral("1")},
                         {QStringLiteral("GENEL/KREDIKARTKOMISYONYUZDESI"), QStringLiteral("2.75")}});
    auto adapter = world().adapter();
    // Used again after the files change, to show that the same adapter counts afresh on each call.
    // If the answer cannot be read, a zeroed record takes its place, so the checks fail one by one
    // instead of the test breaking off.
    const auto send = [&] {
        QByteArray S;
        adapter->StartSend(S);
        EXPECT_EQ(S.size(), 80);
        return readSendData(S).value_or(zeroed<TSendData>());
    };

    TSendData d = send();
    EXPECT_EQ(d.FCari, 3);
    EXPECT_EQ(d.FStok, 3) << "a card with DELETED NULL is counted";
    EXPECT_EQ(d.FPicture, 1);
    EXPECT_EQ(d.FBirim, 3) << "units of live cards";
    EXPECT_EQ(d.FPersonel, 2);
    EXPECT_EQ(d.FDepo, 1);
    // The cash box marked deleted is not in this count.
    EXPECT_EQ(d.FKasa, 1);
    EXPECT_EQ(d.FBanka, 1);
    EXPECT_EQ(d.FBayrak, 3) << "no BAYRAKKOD.TXT";
    EXPECT_EQ(d.FDizayn, 0);
    EXPECT_EQ(d.FKartAnlasma, 0);
    EXPECT_EQ(d.FYeniKayit, 1);
    EXPECT_EQ(d.FKrediKartTahsilatFiyatDegistir, 1);
    EXPECT_EQ(d.FKrediKartTahsilatFiyatGrubu, 3);
    EXPECT_EQ(d.FGPSDogrulama, 1);
    EXPECT_EQ(std::pair(d.FBorcVadesi, d.FIstenenVadeGunu), std::pair(0, 0));
    EXPECT_DOUBLE_EQ(d.FKredKartKomisyonu, 2.75);

    {
        // The block closes the file, which also flushes it, before StartSend reads it. Its two
        // lines replace the count of 3 given without the file.
        QFile f(world().path(QStringLiteral("BAYRAKKOD.TXT")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("27\r\n28\r\n");
    }
    {
        // The print designs are counted in the adapter's own SQLite store, not in the back office.
        // The block ends this second connection before the adapter looks again. All three rows
        // count, whatever their PRNTYPE and ISLEM.
        vl::server::TsqliteDM store(vl::server::TsqliteDM::storeFile(world().programDir()));
        store.conn().exec(
            "INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES (1, 1, 'A'), (1, 2, 'B'), (2, 1, 'C')");
    }
    d = send();
    EXPECT_EQ(d.FBayrak, 2);
    EXPECT_EQ(d.FDizayn, 3);

    // A decimal comma is refused with an error instead of being read as 2 or 0, which would send a
    // wrong commission without notice.
    world().setSettings({{QStringLiteral("GENEL/KREDIKARTKOMISYONYUZDESI"), QStringLiteral("2,5")}});
    auto commaAdapter = world().adapter();
    QByteArray S;
    EXPECT_THROW(commaAdapter->StartSend(S), AdapterError) << "the commission is written with '.'";
}

INSTANTIATE_TEST_SUITE_P(OnDouble, VelmoraDownloads, ::testing::Values(ErpServerKind::Double));
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, VelmoraDownloads, ::testing::Values(ErpServerKind::Live));
