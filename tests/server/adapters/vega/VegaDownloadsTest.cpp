// VEGA's master-data downloads from rows of its tables: which rows go out,
// in which order and pages, and the values VEGA's statements compute (the
// balance, the tax number fallback, the price group, prices without VAT,
// stock on hand in the main unit, the salespeople's warehouses, cash boxes
// and last numbers, password hashes), one table of cases per download; then
// the pictures and the counts of StartSend. On the double the rows are
// SQLite rows; with VL_TEST_MSSQL the adapter's T-SQL runs on a real server.

#include "SqliteErpServer.h"
#include "VegaWorldTest.h"

#include "records/RecordLayouts.h"
#include "records/RecordStream.h"
#include "records/SmallAnswers.h"
#include "secrets/PasswordHash.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <map>

using namespace vl::test;
using namespace vl::records;
using vl::server::AdapterError;

namespace {

// Indexes records by KARTNO for look-ups by key. A repeated key keeps the last record, so the size
// of the map counts distinct keys, not records sent.
template <class Rec>
std::map<qint32, Rec> byKey(const std::vector<Rec>& records)
{
    std::map<qint32, Rec> out;
    for (const Rec& r : records)
        out[r.KARTNO] = r;
    return out;
}

// Keeps the order and any repeats of the stream, which byKey loses. Checks of sorting and paging
// therefore use this one.
template <class Rec>
std::vector<qint32> keysOf(const std::vector<Rec>& records)
{
    std::vector<qint32> keys;
    for (const Rec& r : records)
        keys.push_back(r.KARTNO);
    return keys;
}

class VegaDownloads : public VegaWorldTest {
protected:
    // The table name may begin with a mark that the world resolves: F: stands for the firm's
    // prefix and P: for that of firm and period. A name without a mark, such as TBLDOVIZLER, is
    // shared by the firms.
    void insert(const char* table, const QVariantMap& row) { m_world->insert(QLatin1String(table), row); }

    // Runs one download on a fresh adapter, so settings changed between two calls take effect in
    // the second.
    template <class Rec>
    std::vector<Rec> download(const std::function<void(TestVega&, QByteArray&)>& call)
    {
        auto adapter = world().adapter();
        QByteArray S;
        call(*adapter, S);
        // A stream is whole records back to back. A remainder means that the record layout and the
        // writer disagree.
        EXPECT_EQ(S.size() % qsizetype(sizeof(Rec)), 0);
        return readRecords<Rec>(S);
    }
};

} // namespace

// Pages are asked for by the last key already received. The odd rows among the customers each miss
// the download for one reason: a key of 99, STATUS 0, DELETED 1, or no FIRMAKODU.
TEST_P(VegaDownloads, CustomersArePagedAndCarryWhatVegaComputes)
{
    // Two records a page, so that four live customers need more than one page.
    world().setSettings({{QStringLiteral("GENEL/MAXSENDRECORD"), QStringLiteral("2")}});
    insert("F:TBLCARI", {{"IND", 99}, {"FIRMAKODU", QStringLiteral("SYS")}}); // VEGA's own rows
    // Inserted before 500, so the order of the pages must come from the key and not from the order
    // of insertion.
    insert("F:TBLCARI", {{"IND", 501}, {"FIRMAKODU", QStringLiteral("C501")}, {"VERGINO", QString()}, {"ZIMFIYAT", 0}});
    insert("F:TBLCARI", {{"IND", 500}, {"FIRMAKODU", QStringLiteral("C500")}});
    insert("F:TBLCARI", {{"IND", 502}, {"FIRMAKODU", QStringLiteral("C502")}, {"STATUS", 0}});
    insert("F:TBLCARI", {{"IND", 503}, {"FIRMAKODU", QStringLiteral("C503")}, {"DELETED", 1}});
    insert("F:TBLCARI", {{"IND", 504}});
    insert("F:TBLCARI",
           {{"IND", 505},
            {"FIRMAKODU", QStringLiteral("C505")},
            {"FIRMAADI", QStringLiteral("Öztürk Gıda")},
            {"UNVAN", QStringLiteral("Öztürk Gıda Ltd. Şti.")},
            {"VERGINO", QStringLiteral("1234567890")},
            {"ZIMFIYAT", 3},
            {"STATUS", 1},
            {"BAKIYE", 99.0},
            {"ADRESFATURA", QStringLiteral("Atatürk Cd. 5")}});
    insert("F:TBLCARI", {{"IND", 506}, {"FIRMAKODU", QStringLiteral("C506")}});
    insert("F:TBLKREMUSCUZDAN", {{"IND", 1}, {"MUSTERINO", 501}, {"TCKIMLIKNO", QStringLiteral("12345678901")}});
    // Customer 505 has a tax number and a T.C. number. The tax number must win; the fallback is
    // for 501, whose VERGINO is empty.
    insert("F:TBLKREMUSCUZDAN", {{"IND", 2}, {"MUSTERINO", 505}, {"TCKIMLIKNO", QStringLiteral("98765432109")}});
    // The ledger balance is debit less credit over both rows: 250000.37 - 50000.25 = 200000.12.
    // The card's own BAKIYE of 99 differs on purpose, because it goes out in another field,
    // TLBAKIYE.
    insert("P:TBLCARIHAREKETLERI", {{"IND", 1}, {"FIRMANO", 505}, {"BORC", 250000.37}, {"ALACAK", 0.0}});
    insert("P:TBLCARIHAREKETLERI", {{"IND", 2}, {"FIRMANO", 505}, {"BORC", 0.0}, {"ALACAK", 50000.25}});
    const auto page = [this](qint32 after) {
        return download<TCariRecord>([after](TestVega& a, QByteArray& S) { a.CreateCariStream(S, after); });
    };

    // The start key is exclusive: -1 begins the download, and page(500) starts at 501. That page
    // passes over 502, 503 and 504 and still fills up with 505, so rows left out do not shorten a
    // page. The empty page after 506 is the end.
    EXPECT_EQ(keysOf(page(-1)), (std::vector<qint32>{500, 501}));
    EXPECT_EQ(keysOf(page(500)), (std::vector<qint32>{501, 505})) << "above 500, live ones only";
    EXPECT_EQ(keysOf(page(505)), (std::vector<qint32>{506}));
    EXPECT_TRUE(page(506).empty());

    const auto cards = byKey(page(500));
    const TCariRecord& fallback = cards.at(501);
    const TCariRecord& full = cards.at(505);
    // QVariant lets texts, whole numbers and amounts share one table of cases. The type of the
    // expected value picks the comparison below.
    struct Case {
        const char* what;
        QVariant actual;
        QVariant expected;
    };
    const Case cases[] = {
        {"VERGINO falls back to the T.C. number", text(fallback.VERGINO), QStringLiteral("12345678901")},
        {"VERGINO of its own", text(full.VERGINO), QStringLiteral("1234567890")},
        {"ZIMFIYAT 0 is price group 1", fallback.FIYATGRUBU, 1},
        {"ZIMFIYAT 3", full.FIYATGRUBU, 3},
        {"balance of the ledger", full.BAKIYE, 200000.12},
        {"no ledger, no balance", fallback.BAKIYE, 0.0},
        {"VEGA's own balance", full.TLBAKIYE, 99.0},
        {"name", text(full.FIRMAADI), QStringLiteral("Öztürk Gıda")},
        {"title", text(full.FIRMAUNVANI), QStringLiteral("Öztürk Gıda Ltd. Şti.")},
        {"address", text(full.ADRES), QStringLiteral("Atatürk Cd. 5")},
        {"customer kind", full.FIRMATIPI, 2},
    };
    for (const Case& c : cases) {
        if (c.expected.typeId() == QMetaType::Double) {
            // The balance is a sum made by the database, so it is compared with a tolerance and
            // not bit by bit.
            EXPECT_NEAR(c.actual.toDouble(), c.expected.toDouble(), 1e-6) << c.what;
        } else {
            EXPECT_EQ(c.actual, c.expected) << c.what;
        }
    }
}

// Stock is summed over the warehouses and then multiplied by the factor of the card's main unit.
// The sign of the result decides whether it goes to GIREN or to CIKAN.
TEST_P(VegaDownloads, StockCardsCountWhatIsOnHandInTheirMainUnit)
{
    insert("F:TBLKDVGRUPLARI", {{"IND", 1}, {"KDV", 18}});
    insert("F:TBLBIRIMLEREX", {{"IND", 201}, {"STOKNO", 101}, {"CARPAN", 12.0}});
    insert("F:TBLBIRIMLEREX", {{"IND", 202}, {"STOKNO", 102}, {"CARPAN", 12.0}});
    insert("F:TBLSTOKLAR",
           {{"IND", 101},
            {"MALINCINSI", QStringLiteral("Çay 1 kg")},
            {"STOKKODU", QStringLiteral("ÇAY1")},
            {"ANABIRIM", 201},
            {"KDVGRUBU", 1},
            {"ALISFIYATI", 50.5}});
    // STATUS 1 and a STATUS that was not given both go out. STATUS 0 and the key 99 below do not.
    insert("F:TBLSTOKLAR", {{"IND", 102}, {"ANABIRIM", 202}, {"STATUS", 1}});
    insert("F:TBLSTOKLAR", {{"IND", 103}, {"STATUS", 0}});
    insert("F:TBLSTOKLAR", {{"IND", 99}});
    // Card 101 has 4 in one warehouse and 6 in another: 10 x 12 = 120 in GIREN.
    insert("P:TBLDEPOENVANTER", {{"IND", 1}, {"STOKNO", 101}, {"DEPO", 1}, {"ENVANTER", 4.0}});
    insert("P:TBLDEPOENVANTER", {{"IND", 2}, {"STOKNO", 101}, {"DEPO", 2}, {"ENVANTER", 6.0}});
    insert("P:TBLDEPOENVANTER", {{"IND", 3}, {"STOKNO", 102}, {"DEPO", 1}, {"ENVANTER", -5.0}});
    // A null quantity must not turn the whole sum into null. Card 102 stays at -5 x 12 = -60,
    // which goes to CIKAN with its minus sign.
    insert("P:TBLDEPOENVANTER", {{"IND", 4}, {"STOKNO", 102}, {"DEPO", 1}, {"ENVANTER", QVariant()}});
    const auto cards = download<TStokRecord>([](TestVega& a, QByteArray& S) { a.CreateStokStream(S, -1); });
    // An assert, because the cases below refer straight to cards[0] and cards[1].
    ASSERT_EQ(keysOf(cards), (std::vector<qint32>{101, 102}));
    struct Case {
        const char* what;
        const TStokRecord& card;
        double envanter;
        double giren;
        double cikan;
    };
    const Case cases[] = {
        {"10 on hand of 12 each", cards[0], 120, 120, 0},
        {"-5 on hand of 12 each", cards[1], -60, 0, -60},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.card.GIREN, c.giren) << c.what;
        EXPECT_DOUBLE_EQ(c.card.CIKAN, c.cikan) << c.what;
    }
    EXPECT_EQ(text(cards[0].CINSI), QStringLiteral("Çay 1 kg"));
    EXPECT_EQ(text(cards[0].STOKKODU), QStringLiteral("ÇAY1"));
    EXPECT_EQ(cards[0].KDV, 18);
    EXPECT_EQ(cards[0].ANABIRIM, 201);
    EXPECT_DOUBLE_EQ(cards[0].MALIYET, 50.5);
}

// Follows the sale prices, purchase prices and currencies of a unit, first with the default
// settings and then with a price list and ARCTOS switched on.
TEST_P(VegaDownloads, UnitsGoOutWithoutVatAndInTheirPriceList)
{
    insert("TBLDOVIZLER", {{"IND", 1}, {"DOVIZSEMBOLU", QStringLiteral("TL")}});
    insert("TBLDOVIZLER", {{"IND", 2}, {"DOVIZSEMBOLU", QStringLiteral("USD")}});
    insert("F:TBLKDVGRUPLARI", {{"IND", 1}, {"KDV", 18}});
    insert("F:TBLSTOKLAR", {{"IND", 101}, {"KDVGRUBU", 1}, {"ALISFIYATI", 2.5}, {"ISK", 7.5}});
    insert("F:TBLSTOKLAR", {{"IND", 102}, {"APB", QStringLiteral("USD")}});
    insert("F:TBLSTOKLAR", {{"IND", 103}, {"STATUS", 0}});
    // Every unit gets the same prices and factor, so that differences in the result come from
    // KDVDAHIL and from the card it belongs to.
    const auto unit = [this](int ind, int stok, const QVariant& kdvDahil, const char* liste) {
        insert("F:TBLBIRIMLEREX",
               {{"IND", ind},
                {"STOKNO", stok},
                {"CARPAN", 12.0},
                {"SATISFIYATI1", 118.0},
                {"SATISFIYATI2", 59.0},
                {"SATISFIYATI3", 11.8},
                {"PB1", QStringLiteral("USD")},
                {"KDVDAHIL", kdvDahil},
                {"ACIKLAMA", QLatin1String(liste)}});
    };
    unit(201, 101, 1, "PERAKENDE");
    unit(202, 101, 0, "TOPTAN");
    unit(203, 101, QVariant(), "O'Neil");
    unit(204, 102, 1, "PERAKENDE");
    // Unit 205 hangs on a card with STATUS 0 and unit 99 has a low key. Neither goes out, which
    // leaves four of the six.
    unit(205, 103, 1, "PERAKENDE");
    unit(99, 101, 1, "PERAKENDE");
    const auto units = [this]() {
        return byKey(download<TStokBirimRecord>([](TestVega& a, QByteArray& S) { a.CreateBirimStream(S, -1); }));
    };

    auto all = units();
    ASSERT_EQ(all.size(), 4u);
    struct Case {
        const char* what;
        qint32 unit;
        double satis1;
        double satis4;
    };
    // A price that includes 18 % VAT is divided by 1.18: 118 gives 100 and 11.8 gives 10. Only a
    // KDVDAHIL of 0 stops the division; null counts as included. Unit 204 is divided too, but its
    // card has no VAT group, so the divisor is 1. VEGA's third price is the one that arrives as
    // SATISFIYATI4.
    const Case cases[] = {
        {"118 at 18 % with VAT", 201, 100.0, 10.0},
        {"KDVDAHIL 0 keeps the price", 202, 118.0, 11.8},
        {"a null KDVDAHIL divides too", 203, 100.0, 10.0},
        {"no VAT group: 0 %", 204, 118.0, 11.8},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(all.at(c.unit).SATISFIYATI1, c.satis1) << c.what;
        EXPECT_DOUBLE_EQ(all.at(c.unit).SATISFIYATI4, c.satis4) << c.what;
    }
    const TStokBirimRecord& u = all.at(201);
    EXPECT_EQ(u.STOKID, 101);
    EXPECT_EQ(u.EXTERNALDBIND, 201);
    // A currency goes out as its key in TBLDOVIZLER: USD is 2, and a price without a currency
    // gives 0.
    EXPECT_EQ(u.SATISFIYATIPB1, 2);
    EXPECT_EQ(u.SATISFIYATIPB2, 0);
    // The card's purchase price of 2.5 is for a single piece. The first purchase price is for the
    // unit, 2.5 x 12 = 30, and the second stays at 2.5.
    EXPECT_DOUBLE_EQ(u.ALISFIYATI1, 30.0);
    EXPECT_DOUBLE_EQ(u.ALISFIYATI2, 2.5);
    EXPECT_EQ(u.ALISFIYATIPB1, 1) << "purchases in TL without APB";
    EXPECT_EQ(all.at(204).ALISFIYATIPB4, 2);
    // The card has a discount of 7.5, but without ARCTOS it is not sent.
    EXPECT_DOUBLE_EQ(u.SATISINDIRIM, 0.0);

    // The price list's name holds a quote, so the filter works only if the quote is doubled in the
    // statement. Units of the other lists then drop out.
    world().setSettings({{QStringLiteral("DATABASE/FIYATADI"), QStringLiteral("O'Neil")},
                         {QStringLiteral("VEGA/ARCTOS"), QStringLiteral("1")}});
    all = units();
    ASSERT_EQ(all.size(), 1u) << "only the price list's units";
    EXPECT_DOUBLE_EQ(all.at(203).SATISINDIRIM, 7.5) << "ARCTOS sends the card's discount";
}

// Ayşe has a helper row and Can has none, so each field shows both the value of its own and the
// one that takes its place.
TEST_P(VegaDownloads, SalespeopleGetTheirWarehouseCashBoxAndLastNumbers)
{
    insert("F:TBLPERSONEL",
           {{"IND", 101},
            {"AD", QStringLiteral("Ayşe")},
            {"SOYAD", QStringLiteral("Yılmaz")},
            {"KODU", QStringLiteral("AYSE")},
            {"DEPOIND", 4}});
    insert("F:TBLPERSONEL",
           {{"IND", 102}, {"AD", QStringLiteral("Can")}, {"SOYAD", QStringLiteral("Demir")}, {"DEPOIND", 6}});
    insert("P:TBLPERSONELHELPER",
           {{"ID", 1},
            {"PERSONEL", 101},
            {"BELGEBASLIK", QStringLiteral("AY")},
            {"FINANSMANKASA", 8},
            {"KAPASITE", 1500.0}});
    // Only AY followed by a usable number counts, and the highest one is sent: 123, not 45. AY12X
    // and AY1e5 are not plain digits, AY99999999999 is too large for a 32-bit number, and
    // B000000900 has another prefix. Converting any of the odd ones unchecked could fail the whole
    // download.
    for (const char* no : {"AY000000123", "AY000000045", "AY12X", "AY99999999999", "AY1e5", "B000000900"})
        insert("P:TBLSATFATBASLIK", {{"BELGENO", QLatin1String(no)}});
    // Collections are numbered from a table of their own, hence 41 beside the invoices' 123.
    insert("P:TBLCARGIRBASLIK", {{"BELGENO", QStringLiteral("AY0000041")}});
    struct Case {
        const char* name;
        const char* depoId;
        const char* kasaId;
        qint32 depoKartNo101;
        qint32 depoKartNo102;
        qint32 kasa102;
    };
    // A DEPOID of -1 leaves each person's own warehouse, 4 and 6; a DEPOID of 3 replaces both.
    // KASAID only fills in where no helper row names a cash box: Can gets 5, or -1 without the
    // setting, while Ayşe keeps 8.
    const Case cases[] = {
        {"DEPOID -1: each one's own warehouse", "-1", nullptr, 4, 6, -1},
        {"DEPOID 3: everyone's", "3", "5", 3, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world().setSettings({{QStringLiteral("GENEL/DEPOID"), QLatin1String(c.depoId)},
                             {QStringLiteral("GENEL/KASAID"), c.kasaId ? QLatin1String(c.kasaId) : QString()}});
        const auto people =
            byKey(download<TPersonelRecord>([](TestVega& a, QByteArray& S) { a.CreatePersonelStream(S); }));
        ASSERT_EQ(people.size(), 2u);
        const TPersonelRecord& ayse = people.at(101);
        const TPersonelRecord& can = people.at(102);
        EXPECT_EQ(ayse.DEPOKARTNO, c.depoKartNo101);
        EXPECT_EQ(can.DEPOKARTNO, c.depoKartNo102);
        // DEPO keeps the person's own warehouse even when DEPOID 3 has replaced DEPOKARTNO.
        EXPECT_EQ(ayse.DEPO, 4);
        EXPECT_EQ(ayse.KASAKARTNO, 8) << "the helper's cash box";
        EXPECT_EQ(can.KASAKARTNO, c.kasa102);
        EXPECT_EQ(ayse.FATURANO, 123) << "odd numbers after the prefix are skipped";
        EXPECT_EQ(ayse.THSILATNO, 41);
        EXPECT_EQ(text(ayse.BELGEBASLIK), QStringLiteral("AY"));
        EXPECT_EQ(can.FATURANO, 0) << "no helper row";
        EXPECT_EQ(text(can.BELGEBASLIK), QStringLiteral("B"));
        EXPECT_DOUBLE_EQ(ayse.KAPASITE, 1500.0);
        EXPECT_EQ(text(ayse.KULLANICIADI), QStringLiteral("AYSE"));
        EXPECT_EQ(text(ayse.AD), QStringLiteral("Ayşe"));
        // The surname column serves as the login password. It therefore goes out as a hash in
        // PASSWORD, and SOYAD stays empty so that the plain text does not travel beside it.
        EXPECT_EQ(text(ayse.SOYAD), QString());
        EXPECT_EQ(text(ayse.DINI), QStringLiteral("İSLAM"));
        EXPECT_EQ(text(ayse.UYRUGU), QStringLiteral("TC"));
        EXPECT_EQ(ayse.AKTIF, 1);
        const QString hash = text(ayse.PASSWORD);
        EXPECT_NE(hash, QStringLiteral("Yılmaz")) << "never the surname itself";
        // Being different from the surname is not enough. The hash must also accept it, or the
        // salesperson could not log in.
        EXPECT_TRUE(vl::verifyLoginPassword(hash, QStringLiteral("Yılmaz")));
    }
}

// The device asks again with the last key it received, and each reply holds the next picture above
// that key.
TEST_P(VegaDownloads, PicturesComeOneAtATimeInKeyOrder)
{
    const QByteArray small("\x89PNG small", 10);
    // Above FreeTDS's default text size of 64 KB.
    const QByteArray large(70000, 'p');
    // Inserted out of key order. Card 110 has a picture but STATUS 0, and card 115 has no picture,
    // so both must be passed over without ending the download.
    insert("F:TBLSTOKLAR", {{"IND", 120}, {"RESIM", small}});
    insert("F:TBLSTOKLAR", {{"IND", 105}, {"RESIM", large}});
    insert("F:TBLSTOKLAR", {{"IND", 130}, {"RESIM", small}});
    insert("F:TBLSTOKLAR", {{"IND", 110}, {"RESIM", small}, {"STATUS", 0}});
    insert("F:TBLSTOKLAR", {{"IND", 115}});
    auto adapter = world().adapter();
    std::vector<qint32> order;
    qint32 last = 100;
    // Three pictures and one empty reply need four rounds. The limit of five keeps a download that
    // repeats itself from looping for ever.
    for (int i = 0; i < 5; ++i) {
        QByteArray S;
        adapter->CreatePictureStream(S, last);
        const auto reply = readPicture(S);
        if (!reply)
            break;
        if (reply->kartNo == 105) {
            EXPECT_EQ(reply->picture, large) << "arrives whole";
        }
        order.push_back(reply->kartNo);
        last = reply->kartNo;
    }
    EXPECT_EQ(order, (std::vector<qint32>{105, 120, 130}));
}

// The reply is read three times: with nothing optional in place, with the agreement table and
// BAYRAKKOD.TXT added, and with a percentage that cannot be read.
TEST_P(VegaDownloads, StartSendCountsAndReportsTheOptions)
{
    for (int ind : {99, 101, 102})
        insert("F:TBLCARI", {{"IND", ind}, {"FIRMAKODU", QStringLiteral("K")}});
    insert("F:TBLCARI", {{"IND", 103}, {"STATUS", 0}});
    insert("F:TBLSTOKLAR", {{"IND", 101}, {"STATUS", 1}, {"RESIM", QByteArray("x")}});
    // Card 50 is below the keys that the stock count takes, but its picture is counted: FStok is 1
    // while FPicture is 2.
    insert("F:TBLSTOKLAR", {{"IND", 50}, {"RESIM", QByteArray("x")}});
    insert("F:TBLBIRIMLEREX", {{"IND", 201}, {"STOKNO", 101}});
    insert("F:TBLKRDKASALAR", {{"IND", 101}});
    world().setSettings({{QStringLiteral("GENEL/KREDIKARTKOMISYONYUZDESI"), QStringLiteral("2.75")},
                         {QStringLiteral("GENEL/GPSDOGRULAMA"), QStringLiteral("2")}});
    const auto send = [this]() {
        auto adapter = world().adapter();
        QByteArray S;
        adapter->StartSend(S);
        // The reply is one record of a fixed 80 bytes.
        EXPECT_EQ(S.size(), 80);
        return readSingleRecord<TSendData>(S);
    };

    TSendData d = send();
    EXPECT_EQ(d.FCari, 2);
    EXPECT_EQ(d.FStok, 1);
    EXPECT_EQ(d.FPicture, 2);
    EXPECT_EQ(d.FBirim, 1);
    EXPECT_EQ(d.FKasa, 1);
    EXPECT_EQ(d.FBanka, 0);
    EXPECT_EQ(d.FBayrak, 3) << "without BAYRAKKOD.TXT";
    EXPECT_EQ(d.FKartAnlasma, 0) << "without the agreement table";
    EXPECT_EQ(d.FYeniKayit, 1);
    EXPECT_EQ(d.FGPSDogrulama, 2);
    EXPECT_EQ(d.FBorcVadesi, 0);
    EXPECT_EQ(d.FIstenenVadeGunu, 0);
    EXPECT_DOUBLE_EQ(d.FKredKartKomisyonu, 2.75);

    // The table is created only now, because the first reply had to show that its absence counts
    // as 0 and does not fail the call.
    world().createCardAgreements();
    world().insert(QStringLiteral("F:TBLBNKKARTANLASMABASLIK"), {{"IND", 1}, {"BANKANO", 101}});
    QFile bayrak(world().path(QStringLiteral("BAYRAKKOD.TXT")));
    ASSERT_TRUE(bayrak.open(QIODevice::WriteOnly));
    // Four lines in the file give a count of 4, in place of the 3 that is sent without it.
    bayrak.write("27\r\n28\r\n29\r\n30\r\n");
    // Closed before the next call, so that the adapter finds the lines on disk and not in this
    // object's buffer.
    bayrak.close();
    d = send();
    EXPECT_EQ(d.FKartAnlasma, 1);
    EXPECT_EQ(d.FBayrak, 4);

    // A decimal comma is refused. Read loosely, 2,75 could pass as 2 or 275 and reach the devices
    // as a wrong commission.
    world().setSettings({{QStringLiteral("GENEL/KREDIKARTKOMISYONYUZDESI"), QStringLiteral("2,75")}});
    auto adapter = world().adapter();
    QByteArray S;
    EXPECT_THROW(adapter->StartSend(S), AdapterError);
    // The failed call leaves no partial reply behind.
    EXPECT_TRUE(S.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(OnDouble, VegaDownloads, ::testing::Values(ErpServerKind::Double));
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, VegaDownloads, ::testing::Values(ErpServerKind::Live));
