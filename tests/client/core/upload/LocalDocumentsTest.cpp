// The client's own saving of documents and collections: rows, stock and
// balance effects, numbers, payments, edits and refusals.

#include "client/core/db/LocalDocuments.h"
#include "client/core/ClientTestSupport.h"
#include "client/core/db/Query.h"
#include "client/core/upload/UploadFillers.h"

#include "records/UploadStreams.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using namespace vl::client;
using vl::test::ClientHome;
using vl::test::ClockAt;

class LocalDocumentsTest : public ::testing::Test {
protected:
    LocalDocumentsTest()
    {
        // FPersonel, FDepo and FKasa differ from one another, so a value saved in the wrong column
        // shows up in the tests.
        home.dm().updateActiveUser([](TActiveUser& u) {
            u.FPersonel = 7;
            u.FDepo = 2;
            u.FKasa = 3;
            u.FBelgeBaslik = QStringLiteral("AB");
        });
        // Customer 10 starts at a balance of 100, and the stock card below at 0 for both CIKAN and
        // GIREN. The expected amounts in the tests are worked out from these.
        home.insert(QStringLiteral("TBLCARI"),
                    {{QStringLiteral("KARTNO"), 10},
                     {QStringLiteral("BAKIYE"), 100},
                     {QStringLiteral("OPSIYONGUN"), 30},
                     {QStringLiteral("KOD5"), QStringLiteral("C5")},
                     {QStringLiteral("DELETED"), 0}});
        home.insert(QStringLiteral("TBLPERSONEL"),
                    {{QStringLiteral("KARTNO"), 7}, {QStringLiteral("KOD5"), QStringLiteral("P5")}});
        // Links the name Merkez to the key 44, which a saved document must carry as SUBEID.
        home.insert(QStringLiteral("TBLCARISUBELER"),
                    {{QStringLiteral("CARIID"), 10},
                     {QStringLiteral("EXTERNALID"), 44},
                     {QStringLiteral("SUBEADI"), QStringLiteral("Merkez")}});
        home.insert(QStringLiteral("TBLSTOKLAR"),
                    {{QStringLiteral("KARTNO"), 20}, {QStringLiteral("CIKAN"), 0}, {QStringLiteral("GIREN"), 0}});
        home.insert(QStringLiteral("TBLBIRIMLEREX"),
                    {{QStringLiteral("KARTNO"), 21}, {QStringLiteral("STOKID"), 20}, {QStringLiteral("CARPAN"), 1}});
    }

    // One line at a price of 10 with 18 percent tax, so the total is 11.8 for each unit of miktar:
    // 118 for 10. carpan does not enter the price, only the stock: 2 units with a carpan of 12
    // cost 23.6 and move 24 pieces.
    LocalDocuments::Fatura sale(TFaturaType kind, double miktar, double carpan = 1)
    {
        LocalDocuments::Fatura f;
        f.kind = kind;
        f.cariID = 10;
        f.tarih = QDate(2024, 5, 2);
        // The quotes would break a statement that pasted this text in unescaped.
        f.aciklama = QStringLiteral("O'Brien's");
        f.subeAdi = QStringLiteral("Merkez");
        TFaturaSatirObject l;
        l.stokID = 20;
        l.BirimID = 21;
        l.Miktari = miktar;
        l.Carpan = carpan;
        l.Fiyati = 10;
        l.KDV = 18;
        l.KDVT = miktar * 1.8;
        f.lines.append(l);
        f.faturaTutari = miktar * 11.8;
        f.kdvTutari = l.KDVT;
        return f;
    }

    double number(const QString& sql) { return home.number(sql); }
    QString text(const QString& sql) { return home.dm().GetDBValue(sql, QString()).toString(); }

    // Fixed before home and docs are built, since the tests compare saved times to the second.
    ClockAt clock{QDateTime(QDate(2024, 5, 2), QTime(14, 5, 9), Qt::UTC)};
    ClientHome home;
    LocalDocuments docs{home.dm()};
};

TEST_F(LocalDocumentsTest, ASaleWritesHeaderLinesStockBalanceAndLog)
{
    // The first document in its table gets key 1. The total is 2 x 11.8 = 23.6, and the stock
    // moves by 2 x 12 = 24.
    const int k = docs.FaturaSakla(sale(TFaturaType::ftSatis, 2, 12));
    EXPECT_EQ(k, 1);
    Query h;
    home.dm().openQ(QStringLiteral("SELECT * FROM TBLSATFATBASLIK"), &h);
    ASSERT_EQ(h.recordCount(), 1);
    EXPECT_EQ(h.asString(QStringLiteral("BELGENO")), QStringLiteral("AB0000001"));
    EXPECT_EQ(h.asString(QStringLiteral("ACIKLAMA")), QStringLiteral("O'Brien's"));
    EXPECT_EQ(h.asString(QStringLiteral("TARIH")), QStringLiteral("2024-05-02"));
    EXPECT_EQ(h.asString(QStringLiteral("KAYITTARIHI")), QStringLiteral("2024-05-02 14:05:09"));
    // 2 May plus the customer's OPSIYONGUN of 30 days is 1 June; the time of day is that of the
    // save.
    EXPECT_EQ(h.asString(QStringLiteral("VADE")), QStringLiteral("2024-06-01 14:05:09"));
    // Here OZELKOD4 comes from the KOD5 of the TBLPERSONEL row and OZELKOD5 from the KOD5 of the
    // customer.
    EXPECT_EQ(h.asString(QStringLiteral("OZELKOD4")), QStringLiteral("P5"));
    EXPECT_EQ(h.asString(QStringLiteral("OZELKOD5")), QStringLiteral("C5"));
    EXPECT_EQ(h.asInteger(QStringLiteral("SUBEID")), 44);
    EXPECT_EQ(h.asInteger(QStringLiteral("DEPOID")), 2);
    EXPECT_EQ(h.asInteger(QStringLiteral("PERSONELID")), 7);
    EXPECT_EQ(h.asInteger(QStringLiteral("ENTEGRE")), 0);
    EXPECT_EQ(h.asInteger(QStringLiteral("ISKONTOTIP")), 1);
    EXPECT_DOUBLE_EQ(h.asDouble(QStringLiteral("TUTARI")), 23.6);
    EXPECT_DOUBLE_EQ(h.asDouble(QStringLiteral("CARIDOVIZTUTARI")), 23.6);
    EXPECT_EQ(
        number(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATHAREKET WHERE FATURAID = 1 AND SIRANO = 0 AND KDV = 18")),
        1);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT CIKAN FROM TBLSTOKLAR")), 24);
    // The starting 100 plus 23.6. An open sale leaves the whole amount owing, so no collection is
    // written.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT BAKIYE FROM TBLCARI")), 123.6);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TBLLOG WHERE MODUL = 1 AND CARIID = 10 AND SENDSERVER = 0")),
              1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TBLCARIGIRIS")), 0);

    // Numbers go on from the highest with the prefix.
    EXPECT_EQ(docs.YeniBelgeNo(TFaturaType::ftSatis), QStringLiteral("AB0000002"));
    // A counter of 500 in the user's settings wins over the highest stored number, 1, so the next
    // is 501.
    home.dm().updateActiveUser([](TActiveUser& u) { u.FFaturaNo = 500; });
    EXPECT_EQ(docs.YeniBelgeNo(TFaturaType::ftSatis), QStringLiteral("AB0000501"));
}

TEST_F(LocalDocumentsTest, AReturnBringsGoodsBackAndLowersTheBalanceAndAnOrderChangesNeither)
{
    // 3 x 11.8 = 35.4 comes off the balance, and the goods are added to GIREN; CIKAN is not
    // lowered.
    docs.FaturaSakla(sale(TFaturaType::ftSatisIade, 3));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT GIREN FROM TBLSTOKLAR")), 3);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT BAKIYE FROM TBLCARI")), 100 - 35.4);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TBLLOG WHERE MODUL = 6")), 1);

    // The order is stored with its line, yet stock and balance keep the values the return left.
    docs.FaturaSakla(sale(TFaturaType::ftAlinanSiparis, 5));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT GIREN FROM TBLSTOKLAR")), 3);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT CIKAN FROM TBLSTOKLAR")), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT BAKIYE FROM TBLCARI")), 100 - 35.4);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TBLALSIPHAREKET")), 1);
}

TEST_F(LocalDocumentsTest, ASalePaidAtOnceWritesItsCollectionAndLeavesTheBalance)
{
    LocalDocuments::Fatura f = sale(TFaturaType::ftSatis, 10);
    f.pesin = true;
    docs.FaturaSakla(f);
    // The sale adds 118 and its own collection takes 118 away, so the balance ends where it began.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT BAKIYE FROM TBLCARI")), 100);
    EXPECT_EQ(text(QStringLiteral("SELECT ACIKLAMA FROM TBLCARIGIRIS")), QStringLiteral("PEŞİN SATIŞ"));
    // SATFAT marks the collection as the payment of a sale of this kind. Edits and deletions
    // depend on it to tell such payments from free collections.
    EXPECT_EQ(text(QStringLiteral("SELECT OZELKOD3 FROM TBLCARIGIRIS")), QStringLiteral("SATFAT"));
    EXPECT_EQ(text(QStringLiteral("SELECT OZELKOD5 FROM TBLCARIGIRIS")), QStringLiteral("GR"));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TUTARI FROM TBLCARIGIRIS")), 118);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TBLCARIGIRISDETAY WHERE ACIKLAMA = 'NAKİT' AND SIRANO = 0")),
              1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TBLLOG WHERE MODUL = 10")), 1);

    // Paid in part: cash and card.
    LocalDocuments::Fatura g = sale(TFaturaType::ftSatis, 10);
    // pesin is not set here: the two amounts alone make the collection, with one detail row for
    // each. They may exceed the sale: 100 + 118 - 150 leaves 68.
    g.nakit = 100;
    g.krediKart = 50;
    g.banka = QStringLiteral("Ziraat");
    docs.FaturaSakla(g);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT BAKIYE FROM TBLCARI")), 100 + 118 - 150);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TBLCARIGIRISDETAY WHERE BASLIKID = 2")), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TBLVISAGIRIS WHERE BASLIKID = 2 AND TUTARI = 50")), 1);
}

TEST_F(LocalDocumentsTest, AnUnsentSaleTakesItsOwnPaymentAlongWhenEditedOrDeleted)
{
    struct Case {
        const char* name;
        // Marks rows of sale :K sent before the change ("" for none).
        const char* sent;
        bool deleteIt; // else edited to 20 pieces
        int collections;
        // The balance before the free collection of 5 is taken off, which the last check does.
        double bakiye;
    };
    // Where something was already sent, the old payment of 118 stays while the effect of the old
    // sale is reversed. The new sale and its payment cancel out at 236 each, so 100 falls to -18.
    const Case cases[] = {
        {"an edit replaces the payment", "", false, 1, 100},
        {"a deletion takes it back", "", true, 0, 100},
        // What went to the server stays: the old payment and the new one.
        {"a sent sale keeps it", "UPDATE TBLSATFATBASLIK SET ENTEGRE = 1 WHERE KARTNO = :K", false, 2, 100 - 118},
        {"a sent payment stays", "UPDATE TBLCARIGIRIS SET ENTEGRE = 1 WHERE FATURAKARTNO = :K AND OZELKOD3 = 'SATFAT'",
         false, 2, 100 - 118},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh database for each case, so keys and balances start over. The fixture's own home
        // and docs are not used in this loop.
        ClientHome local;
        local.dm().updateActiveUser([](TActiveUser& u) { u.FPersonel = 7; });
        local.insert(QStringLiteral("TBLCARI"),
                     {{QStringLiteral("KARTNO"), 10}, {QStringLiteral("BAKIYE"), 100}, {QStringLiteral("DELETED"), 0}});
        LocalDocuments localDocs(local.dm());
        // Another sale's payment and a collection of its own are never touched.
        LocalDocuments::Fatura other = sale(TFaturaType::ftSatisIrsaliye, 1);
        other.pesin = true;
        localDocs.FaturaSakla(other);
        // A collection tied to no sale. Together with the payment of the other sale it makes the 2
        // rows that carry no SATFAT mark below.
        LocalDocuments::Tahsilat own;
        own.cariID = 10;
        own.tarih = QDate(2024, 5, 2);
        TTahsilatSatir cash;
        cash.AddNakit(5);
        own.lines.append(cash);
        localDocs.TahsilatSakla(own);

        LocalDocuments::Fatura f = sale(TFaturaType::ftSatis, 10);
        f.pesin = true;
        const int k = localDocs.FaturaSakla(f);
        // The key is bound as :K, since it is known only after the save. A case without a
        // statement skips this.
        if (*c.sent)
            local.dm().ExecQ(QString::fromLatin1(c.sent), false, nullptr, {{QStringLiteral("K"), k}});
        if (c.deleteIt) {
            local.dm().deleteFatura(TFaturaType::ftSatis, k);
        } else {
            // Twice the quantity, again paid at once. editKartNo makes the save replace sale k
            // instead of adding one.
            LocalDocuments::Fatura edited = sale(TFaturaType::ftSatis, 20);
            edited.pesin = true;
            edited.editKartNo = k;
            localDocs.FaturaSakla(edited);
        }
        EXPECT_EQ(local.count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIGIRIS WHERE OZELKOD3 = 'SATFAT'")),
                  c.collections);
        EXPECT_EQ(
            local.count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIGIRIS WHERE COALESCE(OZELKOD3, '') <> 'SATFAT'")),
            2);
        // Every collection keeps its items: nothing is left without its header.
        EXPECT_EQ(local.count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIGIRISDETAY")), c.collections + 2);
        EXPECT_DOUBLE_EQ(local.number(QStringLiteral("SELECT BAKIYE FROM TBLCARI")), c.bakiye - 5);
    }
}

TEST_F(LocalDocumentsTest, ACollectionWritesItsItemsAndDetailsAndMasksTheCard)
{
    LocalDocuments::Tahsilat t;
    t.cariID = 10;
    t.tarih = QDate(2024, 5, 2);
    // One item of each of three kinds: 40 + 150.75 + 9.25 = 200, which takes the balance from 100
    // to -100.
    TTahsilatSatir cash;
    cash.AddNakit(40);
    TTahsilatSatir cheque;
    TCekData c;
    c.Banka = QStringLiteral("Ziraat");
    c.Tutari = 150.75;
    c.Vade = QDateTime(QDate(2024, 6, 1), QTime(0, 0));
    cheque.Cek = c;
    TTahsilatSatir card;
    TVISAData v;
    v.setKartNo(QStringLiteral("4543 6012 3456 7890"));
    v.Tutari = 9.25;
    v.Tarih = QDateTime(QDate(2024, 5, 2), QTime(0, 0));
    card.Visa = v;
    t.lines = {cash, cheque, card};
    const int k = docs.TahsilatSakla(t);

    EXPECT_EQ(k, 1);
    EXPECT_EQ(text(QStringLiteral("SELECT BELGENO FROM TBLCARIGIRIS")), QStringLiteral("AB0000001"));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TUTARI FROM TBLCARIGIRIS")), 200);
    EXPECT_EQ(number(QStringLiteral("SELECT KASA FROM TBLCARIGIRIS")), 3);
    EXPECT_EQ(text(QStringLiteral("SELECT OZELKOD5 FROM TBLCARIGIRIS")), QStringLiteral("R"));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT BAKIYE FROM TBLCARI")), -100);
    // Each pair is ISLEM and SIRANO: cash is 0, a cheque 1, a card 3. SIRANO counts from 1 here,
    // while the item of a sale paid at once has 0.
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(ISLEM || ':' || SIRANO, ' ') FROM TBLCARIGIRISDETAY")),
              QStringLiteral("0:1 1:2 3:3"));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TUTARI FROM TBLCEKGIRIS WHERE SIRANO = 2")), 150.75);
    // The spaces go, the first six and last four digits stay, and the six between them become
    // stars.
    EXPECT_EQ(text(QStringLiteral("SELECT KARTNOSU FROM TBLVISAGIRIS")), QStringLiteral("454360******7890"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TBLLOG WHERE MODUL = 10 AND ISLEM = 0")), 1);

    // An edit replaces the stored collection, and its amount first goes back to the balance.
    t.editKartNo = k;
    // Only the cash of 40 is left, so the cheque row must go as well. The balance returns from
    // -100 to 100 and then falls to 60.
    t.lines = {cash};
    docs.TahsilatSakla(t);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TBLCARIGIRIS")), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TBLCEKGIRIS")), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT BAKIYE FROM TBLCARI")), 60);
}

TEST_F(LocalDocumentsTest, EmptyDocumentsAreRefusedAndNothingIsWritten)
{
    LocalDocuments::Fatura f = sale(TFaturaType::ftSatis, 1);
    // Three refusals follow: an invoice without lines, a collection without items, and a kind
    // FaturaSakla does not store, although it has a line.
    f.lines.clear();
    EXPECT_THROW(docs.FaturaSakla(f), std::invalid_argument);
    EXPECT_THROW(docs.TahsilatSakla(LocalDocuments::Tahsilat{}), std::invalid_argument);
    LocalDocuments::Fatura none = sale(TFaturaType::ftAracDeposu, 1);
    EXPECT_THROW(docs.FaturaSakla(none), std::invalid_argument);
    // Each successful save writes a log row, so an empty log shows that none of the three went
    // through.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TBLLOG")), 0);
}

TEST_F(LocalDocumentsTest, AnEditReplacesTheStoredDocumentAndReversesItsEffects)
{
    const int first = docs.FaturaSakla(sale(TFaturaType::ftSatis, 2));
    LocalDocuments::Fatura f = sale(TFaturaType::ftSatis, 5);
    // Without the reversal CIKAN would be 2 + 5 = 7 and the balance 182.6. With it only the new
    // quantity counts: 5, and 100 + 59 = 159.
    f.editKartNo = first;
    docs.FaturaSakla(f);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK")), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATHAREKET")), 1);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT CIKAN FROM TBLSTOKLAR")), 5);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT BAKIYE FROM TBLCARI")), 159);
    // An edit is logged with ISLEM 1, so the first save is not in this count.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TBLLOG WHERE ISLEM = 1")), 1);
}

} // namespace

namespace {

// A lira customer and a dollar customer (rate 30 selling, 29 buying) with
// balances of 100 lira and of 10 dollars (300 lira).
class BalancesTest : public LocalDocumentsTest {
protected:
    // Runs after the base fixture, which gave customer 10 no TLBAKIYE. Customer 11 finds its
    // currency through DOVIZID 2, the EXTERNALID of the rate row.
    BalancesTest()
    {
        home.dm().ExecQ(QStringLiteral("UPDATE TBLCARI SET TLBAKIYE = 100 WHERE KARTNO = 10"), false);
        home.insert(QStringLiteral("TBLDOVIZLER"),
                    {{QStringLiteral("EXTERNALID"), 2},
                     {QStringLiteral("SEMBOL"), QStringLiteral("USD")},
                     {QStringLiteral("SATISKUR"), 30},
                     {QStringLiteral("ALISKUR"), 29}});
        home.insert(QStringLiteral("TBLCARI"),
                    {{QStringLiteral("KARTNO"), 11},
                     {QStringLiteral("DOVIZID"), 2},
                     {QStringLiteral("BAKIYE"), 10},
                     {QStringLiteral("TLBAKIYE"), 300},
                     {QStringLiteral("DELETED"), 0}});
    }

    // The first value is in the customer's own currency, the second in lira. For customer 10 both
    // are lira.
    std::pair<double, double> balances(int cari)
    {
        return {number(QStringLiteral("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = %1").arg(cari)),
                number(QStringLiteral("SELECT TLBAKIYE FROM TBLCARI WHERE KARTNO = %1").arg(cari))};
    }
};

} // namespace

TEST_F(BalancesTest, SaveEditAndDeletionCancelOutInEveryCurrency)
{
    struct Step {
        const char* what;
        double bakiye;
        double tlBakiye;
    };
    struct Case {
        int cari;
        // After: the invoice of 118 saved, edited unchanged, deleted; then a
        // collection of 60 saved, edited unchanged, deleted.
        Step steps[6];
    };
    // A collection of 60 lira takes 60 from both values of customer 10, but 60 / 30 = 2 dollars
    // and 60 lira from customer 11.
    const Case cases[] = {
        {10,
         {{"invoice", 218, 218},
          {"unchanged edit", 218, 218},
          {"deleted", 100, 100},
          {"collection", 40, 40},
          {"unchanged collection edit", 40, 40},
          {"collection deleted", 100, 100}}},
        // 118 lira are 3.933333 dollars as stored (6 decimals).
        {11,
         {{"invoice", 13.933333, 418},
          {"unchanged edit", 13.933333, 418},
          {"deleted", 10, 300},
          {"collection", 8, 240},
          {"unchanged collection edit", 8, 240},
          {"collection deleted", 10, 300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "customer " << c.cari);
        LocalDocuments::Fatura f = sale(TFaturaType::ftSatis, 10);
        f.cariID = c.cari;
        // The branch Merkez belongs to customer 10 only.
        f.subeAdi.clear();
        LocalDocuments::Tahsilat t;
        t.cariID = c.cari;
        t.tarih = QDate(2024, 5, 2);
        TTahsilatSatir cash;
        cash.AddNakit(60);
        t.lines = {cash};

        // The order must match the steps of each case. Every save stores the key it returns in
        // editKartNo, which turns the next save into an edit and gives the deletion its key.
        std::vector<std::function<void()>> steps = {
            [&] { f.editKartNo = docs.FaturaSakla(f); },
            [&] { f.editKartNo = docs.FaturaSakla(f); },
            [&] { home.dm().deleteFatura(TFaturaType::ftSatis, f.editKartNo); },
            [&] { t.editKartNo = docs.TahsilatSakla(t); },
            [&] { t.editKartNo = docs.TahsilatSakla(t); },
            [&] { home.dm().deleteTahsilat(t.editKartNo); },
        };
        for (std::size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(c.steps[i].what);
            steps[i]();
            const auto [bakiye, tlBakiye] = balances(c.cari);
            // Much finer than the six stored decimals: a balance moved by the unrounded 118 / 30
            // would be off by about 0.0000003 and fail.
            EXPECT_NEAR(bakiye, c.steps[i].bakiye, 1e-9);
            EXPECT_NEAR(tlBakiye, c.steps[i].tlBakiye, 1e-9);
        }
    }
}

TEST_F(BalancesTest, APurchaseTakesTheBuyingRateAndASaleClosedAtOnceLeavesTheBalance)
{
    LocalDocuments::Fatura purchase = sale(TFaturaType::ftAlis, 10);
    purchase.cariID = 11;
    const int k = docs.FaturaSakla(purchase);
    // 118 lira at the buying rate of 29 are 4.068966 dollars; at the selling rate they would be
    // 3.933333. The lira balance moves by the full 118.
    EXPECT_NEAR(balances(11).first, 10 - 4.068966, 1e-9);
    EXPECT_NEAR(balances(11).second, 300 - 118, 1e-9);
    home.dm().deleteFatura(TFaturaType::ftAlis, k);
    EXPECT_NEAR(balances(11).first, 10, 1e-9);
    EXPECT_NEAR(balances(11).second, 300, 1e-9);

    LocalDocuments::Fatura closed = sale(TFaturaType::ftSatis, 10);
    closed.cariID = 11;
    closed.pesin = true;
    // The sale and its collection must use the same rate, or a remainder would stay in dollars.
    // The stored 3.933333 is 118 at the selling rate of 30.
    docs.FaturaSakla(closed);
    EXPECT_NEAR(balances(11).first, 10, 1e-9);
    EXPECT_NEAR(balances(11).second, 300, 1e-9);
    EXPECT_NEAR(number(QStringLiteral("SELECT CARIDOVIZTUTARI FROM TBLCARIGIRIS")), 3.933333, 1e-9);
}

// Runs each kind through save and deletion for both customers. After the save only the direction
// of the balance is checked, because the amount depends on the currency; after the deletion the
// old values must be back.
TEST_F(BalancesTest, EachKindsDeletionTakesBackWhatItsSaveDid)
{
    struct Case {
        TFaturaType kind;
        // Direction of the save's move of the balance and of the stock on
        // hand (GIREN - CIKAN); 0 for none.
        int balance;
        int stock;
    };
    // The last three rows are the odd ones: both orders move nothing, and ftStokCikis acts like a
    // sale.
    const Case cases[] = {
        {TFaturaType::ftSatis, 1, -1},         {TFaturaType::ftAlis, -1, 1},
        {TFaturaType::ftSatisIrsaliye, 1, -1}, {TFaturaType::ftAlisIrsaliye, -1, 1},
        {TFaturaType::ftSatisIade, -1, 1},     {TFaturaType::ftAlisIade, 1, -1},
        {TFaturaType::ftAlinanSiparis, 0, 0},  {TFaturaType::ftVerilenSiparis, 0, 0},
        {TFaturaType::ftStokCikis, 1, -1},
    };
    // A second unit of card 20 with a CARPAN of 12, the same factor the lines below carry.
    home.insert(QStringLiteral("TBLBIRIMLEREX"),
                {{QStringLiteral("KARTNO"), 22}, {QStringLiteral("STOKID"), 20}, {QStringLiteral("CARPAN"), 12}});
    const auto onHand = [&] {
        return number(QStringLiteral("SELECT GIREN - CIKAN FROM TBLSTOKLAR WHERE KARTNO = 20"));
    };
    // Changes up to 1e-9 count as none, so floating-point remainders do not pass for a move.
    const auto sign = [](double change) { return change > 1e-9 ? 1 : (change < -1e-9 ? -1 : 0); };
    for (const int cari : {10, 11}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "customer " << cari << ", kind " << int(c.kind));
            // Read anew for each case, so the checks compare changes and do not depend on what ran
            // before.
            const auto before = balances(cari);
            const double stockBefore = onHand();
            // Two boxes of 12: the stock moves in pieces.
            LocalDocuments::Fatura f = sale(c.kind, 2, 12);
            f.lines[0].BirimID = 22;
            f.cariID = cari;
            f.subeAdi.clear();
            const int k = docs.FaturaSakla(f);
            EXPECT_EQ(sign(balances(cari).first - before.first), c.balance);
            EXPECT_EQ(sign(balances(cari).second - before.second), c.balance);
            // 2 boxes of 12 are 24 pieces, added, taken away or, for the orders, left at 0.
            EXPECT_DOUBLE_EQ(onHand() - stockBefore, 24.0 * c.stock);

            EXPECT_TRUE(home.dm().deleteFatura(c.kind, k));
            EXPECT_NEAR(balances(cari).first, before.first, 1e-9);
            EXPECT_NEAR(balances(cari).second, before.second, 1e-9);
            EXPECT_DOUBLE_EQ(onHand(), stockBefore);
        }
        SCOPED_TRACE(testing::Message() << "customer " << cari << ", a collection of every payment kind");
        const auto before = balances(cari);
        LocalDocuments::Tahsilat t;
        t.cariID = cari;
        t.tarih = QDate(2024, 5, 2);
        TTahsilatSatir cash;
        cash.AddNakit(60);
        TTahsilatSatir cheque;
        // The payment parts are optional values and must be created before their fields can be
        // set.
        cheque.Cek.emplace();
        cheque.Cek->Tutari = 40;
        TTahsilatSatir note;
        note.Senet.emplace();
        note.Senet->Tutari = 30;
        TTahsilatSatir card;
        card.Visa.emplace();
        card.Visa->Tutari = 20;
        t.lines = {cash, cheque, note, card};
        const int k = docs.TahsilatSakla(t);
        // 60 + 40 + 30 + 20 = 150 lira come off. The direction alone is checked, then the return
        // after the deletion.
        EXPECT_EQ(sign(balances(cari).second - before.second), -1);
        home.dm().deleteTahsilat(k);
        EXPECT_NEAR(balances(cari).first, before.first, 1e-9);
        EXPECT_NEAR(balances(cari).second, before.second, 1e-9);
        // Counts the whole table: every collection saved in this test has been deleted by now, so
        // any row would be an item without a header.
        EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIGIRISDETAY")), 0);
    }
}

TEST_F(LocalDocumentsTest, ASaleClosedByBothBoxesIsACardCollectionTheUploadCanSend)
{
    LocalDocuments::Fatura f = sale(TFaturaType::ftSatis, 10);
    // With both flags set the card wins: the whole 118 becomes one card item with ISLEM 3, no cash
    // item is written, and the balance stays at 100.
    f.pesin = true;
    f.kkKapat = true;
    f.banka = QStringLiteral("Ziraat");
    f.kartAdi = QStringLiteral("Bonus");
    docs.FaturaSakla(f);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT BAKIYE FROM TBLCARI")), 100);
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(ACIKLAMA || ':' || ISLEM, ' ') FROM TBLCARIGIRISDETAY")),
              QStringLiteral("VİSA:3"));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TUTARI FROM TBLVISAGIRIS WHERE BANKA = 'Ziraat'")), 118);

    // The stream the upload builds from these rows.
    using namespace vl::records;
    Query h;
    home.dm().openQ(QStringLiteral("SELECT * FROM TBLCARIGIRIS"), &h);
    // The header is zeroed before the filler runs, so a field it does not set is 0 and not random;
    // the four lists start empty.
    CollectionStream c{zeroed<TCariGirisRecord>(), {}, {}, {}, {}};
    FillCariGirisRecord(h, c.header);
    Query items;
    home.dm().openQ(QStringLiteral("SELECT * FROM TBLCARIGIRISDETAY"), &items);
    // emplace_back returns the new element, so the filler writes straight into the stored record.
    for (; !items.eof(); items.next())
        FillCariGirisSatirRecord(items, c.items.emplace_back(zeroed<TCariGirisSatirRecord>()));
    Query cards;
    home.dm().openQ(QStringLiteral("SELECT * FROM TBLVISAGIRIS"), &cards);
    for (; !cards.eof(); cards.next())
        FillVisaGirisRecord(cards, c.kartlar.emplace_back(zeroed<TVisaGirisRecord>()));
    // The rows written by the save must form a collection that the stream writer accepts; a throw
    // here would mean the upload could not send them.
    EXPECT_NO_THROW(writeCollection(c));
}
