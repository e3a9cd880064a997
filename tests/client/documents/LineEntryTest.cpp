// Every road that brings a line ends in SatirEkle: the barcode and quantity
// fields, scale barcodes, the pickers, the basket, the advanced dialog, the
// camera and a new stock card; the restriction, the stock on hand, merging,
// and one price for one unit whichever road it takes.

#include "DocumentWorld.h"

#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"

#include <gtest/gtest.h>

namespace {

using namespace vl::client;
using vl::test::DocumentWorld;

// Drives a document session through its input fields or entry methods, then checks the resulting
// lines together with the messages, questions, forms and offers collected by world.ui. The world
// holds the database, the user settings and the recorded dialogs for a whole test, while each
// opened session starts with its own empty document. Tests with several rounds therefore clear or
// take out recorded entries before they compare them. User settings are changed before the session
// is opened, and the fields are filled before the lookup that reads them. scan() covers the usual
// case of one barcode on a new document.
class LineEntry : public ::testing::Test {
protected:
    std::unique_ptr<DocumentSession> scan(const QString& code, const QString& miktar = QStringLiteral("1"),
                                          TFaturaType kind = TFaturaType::ftSatis, int customer = 13)
    {
        auto s = world.open(kind, customer);
        s->fields.barkod = code;
        s->fields.miktar = miktar;
        s->BarkodAra();
        return s;
    }

    DocumentWorld world;
};

// Each case runs on a new document, so the found unit is the single line and can be read at index
// 0.
TEST_F(LineEntry, AScanFindsTheUnitWithItsQuantityAndNetPrice)
{
    struct Case {
        const char* code;
        const char* miktar;
        int birim;
        double quantity;
        double fiyati;
    };
    const Case cases[] = {
        // Flag 27, item code 12345, weight 01.250, check digit.
        {"2712345012503", "1", 201, 1.25, 10},
        // The alternative barcode finds its unit.
        {"ALT-777", "2", 201, 2, 10},
        // 120 with 20 % VAT included enters at 100; the stock code finds it too.
        {"8690000000011", "3", 101, 3, 100},
        {"ELM-1", "1", 101, 1, 100},
        // Dollars at the list's own rate: 4 x 30 = 120, less VAT.
        {"8690000000035", "1", 301, 1, 100},
        // An empty quantity counts as 1.
        {"8690000000042", "", 401, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto s = scan(QString::fromLatin1(c.code), QString::fromLatin1(c.miktar));
        ASSERT_EQ(s->lines().size(), 1);
        const TFaturaSatirObject& l = s->lines()[0];
        EXPECT_EQ(l.BirimID, c.birim);
        EXPECT_DOUBLE_EQ(l.Miktari, c.quantity);
        // The price comes from a division by the VAT factor, so it is compared with a tolerance.
        EXPECT_NEAR(l.Fiyati, c.fiyati, 1e-9);
        // OkumaSayisi counts reads, not pieces: a scan with quantity 3 is still one read.
        EXPECT_EQ(l.OkumaSayisi, 1);
        // A successful entry empties the barcode and puts the quantity back to 1, so a typed
        // quantity does not leak into the next scan.
        EXPECT_EQ(s->fields.barkod, QString());
        EXPECT_EQ(s->fields.miktar, QStringLiteral("1"));
        EXPECT_TRUE(world.ui.messages.isEmpty()) << world.ui.messages.join(' ').toStdString();
    }
    // The line is also written to TBLFATURATEMP, numbered from 0 within its document.
    EXPECT_EQ(world.number(QStringLiteral("SELECT COUNT(*) FROM TBLFATURATEMP WHERE BIRIMID = 401 AND SIRANO = 0")), 1);
}

TEST_F(LineEntry, TheFieldsDecideWhenToLookUp)
{
    auto s = world.open(TFaturaType::ftSatis);
    s->fields.barkod = QStringLiteral("8690000000011");
    // True means that no lookup was made and the line still waits for its quantity; false means
    // the barcode was dealt with here.
    EXPECT_TRUE(s->barkodKeyUp());
    EXPECT_TRUE(s->lines().isEmpty());
    // In fast mode the barcode field looks up at once and the typed 7 is ignored: the line gets
    // quantity 1.
    s->fields.cbFast = true;
    s->fields.miktar = QStringLiteral("7");
    EXPECT_FALSE(s->barkodKeyUp());
    ASSERT_EQ(s->lines().size(), 1);
    EXPECT_EQ(s->lines()[0].Miktari, 1);
    // A scale barcode is looked up at once.
    s->fields.cbFast = false;
    s->fields.barkod = QStringLiteral("2712345012503");
    EXPECT_FALSE(s->barkodKeyUp());
    EXPECT_EQ(s->lines().size(), 2);

    struct Case {
        const char* miktar;
        const char* message;
    };
    // A refused quantity gives one message and no line. The same barcode goes through with 4
    // below, so the quantity alone is the cause.
    const Case refused[] = {{"0", "Hata|Ürün Miktarı Çok Az"}, {"1000000", "Hata|Ürün Miktarı Çok Fazla"}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.miktar);
        world.ui.messages.clear();
        s->fields.barkod = QStringLiteral("8690000000042");
        s->fields.miktar = QString::fromLatin1(c.miktar);
        s->miktarKeyUp();
        EXPECT_EQ(world.ui.messages, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(s->lines().size(), 2);
    }
    // The barcode is not entered again here: it survives the refusals, so correcting the quantity
    // is enough to add the line.
    s->fields.miktar = QStringLiteral("4");
    s->miktarKeyUp();
    EXPECT_EQ(s->lines().size(), 3);
}

TEST_F(LineEntry, WhatCannotBeReadOrFoundAddsNothing)
{
    // Flag 27 and item 12345 are readable, but the five weight characters are "0A250". The message
    // names just that part, and no line with a zero or partial weight is added.
    auto s = scan(QStringLiteral("27123450A2503"));
    EXPECT_TRUE(s->lines().isEmpty());
    EXPECT_EQ(world.ui.messages, QStringList{QStringLiteral("Hata|\"0A250\" geçerli bir sayı değil")});

    world.ui.messages.clear();
    s = scan(QStringLiteral("999"));
    EXPECT_EQ(world.ui.messages, QStringList{QStringLiteral("Hata|Ürün Bulunamadı\r\nKontrol Edip Tekrar Deneyin")});
    // An unknown barcode does not lead to a question here; the offer to create a card appears in
    // the test that turns FYeniStok on.
    EXPECT_TRUE(world.ui.questions.isEmpty());

    // A customer in price group 5 names no price column.
    world.ui.messages.clear();
    s = world.open(TFaturaType::ftSatis);
    // The group is changed on the open session, so the price column is chosen from the session's
    // customer at lookup time. A bad group must stop the line, not enter it at price 0.
    s->FCariKart.FFiyatGrubu = 5;
    s->fields.barkod = QStringLiteral("8690000000011");
    s->BarkodAra();
    EXPECT_TRUE(s->lines().isEmpty());
    ASSERT_EQ(world.ui.messages.size(), 1);
    EXPECT_TRUE(world.ui.messages[0].startsWith(QStringLiteral("Hata|Geçersiz Fiyat Grubu: 5")));
}

TEST_F(LineEntry, LinesOfTheSameUnitPriceAndDiscountsMerge)
{
    struct Case {
        double first;
        double second;
        int lines;
        int reads;
    };
    // Prices 0.00003 apart count as equal and merge into one line; 10 and 12 stay apart.
    const Case cases[] = {{10.00004, 10.00001, 1, 2}, {10, 12, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        auto s = world.open(TFaturaType::ftSatis);
        for (const double price : {c.first, c.second}) {
            TFaturaSatirObject l;
            l.Cinsi = QStringLiteral("ARMUT");
            l.BirimAdi = QStringLiteral("KG");
            l.stokID = 2;
            l.BirimID = 201;
            l.Miktari = 2;
            // The line goes straight to SatirEkle, so the price under test is the one given here
            // and not one read from a price list.
            l.Fiyati = price;
            l.OkumaSayisi = 1;
            s->SatirEkle(l);
        }
        ASSERT_EQ(s->lines().size(), c.lines);
        EXPECT_EQ(s->lines()[0].OkumaSayisi, c.reads);
        // Merging adds both the quantities, 2 + 2 = 4, and the reads, 1 + 1 = 2. Unmerged, the
        // first line keeps its own figures.
        EXPECT_DOUBLE_EQ(s->lines()[0].Miktari, c.lines == 1 ? 4 : 2);
        // The row text must follow the merge as well, or the list would show the old quantity.
        EXPECT_EQ(s->rows()[0].stokBilgi,
                  c.lines == 1 ? QStringLiteral("4.00 KG X 10.00 TL ( Ok: 2 )")
                               : QStringLiteral("2.00 KG X 10.00 TL ( Ok: 1 )"));
    }
}

TEST_F(LineEntry, TheRestrictionLimitsOutgoingSales)
{
    struct Case {
        const char* name;
        double existing; // quantity of ILAC already there, 0: none
        bool unrelated;  // an ARMUT line of 3 is there first
        double added;
        TFaturaType kind;
        bool accepted;
    };
    // The limit for ILAC is 10, with 10 itself allowed. It applies to the total on the document: 5
    // + 5 passes, 8 + 3 = 11 does not. Other products are not counted: 8 beside an ARMUT line of 3
    // passes although the sum is 11. Orders and purchases are not limited.
    const Case cases[] = {
        {"10 on an empty document", 0, false, 10, TFaturaType::ftSatis, true},
        {"10.5 on an empty document", 0, false, 10.5, TFaturaType::ftSatis, false},
        {"8 and 3", 8, false, 3, TFaturaType::ftSatis, false},
        {"5 and 5", 5, false, 5, TFaturaType::ftSatis, true},
        {"50 beside an unrelated line", 0, true, 50, TFaturaType::ftSatis, false},
        {"8 beside an unrelated line", 0, true, 8, TFaturaType::ftSatis, true},
        {"a waybill is an outgoing sale", 0, false, 11, TFaturaType::ftSatisIrsaliye, false},
        {"an order is not", 0, false, 50, TFaturaType::ftAlinanSiparis, true},
        {"a purchase is not", 0, false, 50, TFaturaType::ftAlis, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.ui.messages.clear();
        auto s = world.open(c.kind);
        // This line goes in first, so that an ILAC line added afterwards is the last one, where
        // the merge check looks.
        if (c.unrelated) {
            s->fields.barkod = QStringLiteral("2000000012345");
            s->fields.miktar = QStringLiteral("3");
            s->BarkodAra();
        }
        if (c.existing > 0) {
            s->fields.barkod = QStringLiteral("8690000000042");
            s->fields.miktar = QString::number(c.existing);
            s->BarkodAra();
        }
        const qsizetype before = s->lines().size();
        s->fields.barkod = QStringLiteral("8690000000042");
        s->fields.miktar = QString::number(c.added);
        s->BarkodAra();
        // An accepted scan may raise the quantity of an existing line and leave the line count as
        // it was, so both outcomes count as accepted. Testing existing first keeps last() from
        // being called on an empty list.
        const bool merged = c.existing > 0 && s->lines().last().Miktari == c.existing + c.added;
        EXPECT_EQ(s->lines().size() > before || merged, c.accepted);
        // The message must appear exactly when the line is refused, which also catches a line that
        // is added with a warning.
        EXPECT_EQ(world.ui.messages.contains(QStringLiteral("Hata|ILAC\r\nİçin Ürün Miktarı Çok FAZLA\r\nSatış "
                                                            "Yapılamaz")),
                  !c.accepted);
    }
}

TEST_F(LineEntry, StockOnHandIsComparedInTheLinesUnit)
{
    struct Case {
        const char* name;
        const char* code;
        double quantity;
        TFaturaType kind;
        bool eksiSatis;
        bool accepted;
    };
    // Stock is kept in pieces and compared through the unit's factor: with 20 on hand, one box
    // needs 12 and passes, two need 24 and fail. Selling exactly what is there is allowed.
    const Case cases[] = {
        {"3 on hand, 3 sold", "8690000000059", 3, TFaturaType::ftSatis, false, true},
        {"3 on hand, 4 sold", "8690000000059", 4, TFaturaType::ftSatis, false, false},
        {"negative sales allowed", "8690000000059", 4, TFaturaType::ftSatis, true, true},
        {"a purchase is not checked", "8690000000059", 4, TFaturaType::ftAlis, false, true},
        {"20 pieces: 1 box of 12", "8690000000073", 1, TFaturaType::ftSatis, false, true},
        {"20 pieces: 2 boxes of 12", "8690000000073", 2, TFaturaType::ftSatis, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.ui.messages.clear();
        // Set before scan() opens the document, in every round. The last round leaves negative
        // sales off, and the check after the loop depends on that.
        world.settings([&](TActiveUser& u) { u.FEksiSatis = c.eksiSatis; });
        auto s = scan(QString::fromLatin1(c.code), QString::number(c.quantity), c.kind);
        EXPECT_EQ(s->lines().size(), c.accepted ? 1 : 0);
        EXPECT_EQ(world.ui.messages.size(), c.accepted ? 0 : 1);
    }
    // A second scan that would go below: the line keeps its quantity.
    world.ui.messages.clear();
    // Each scan of 2 alone would fit the stock of 3; it is the merged total of 4 that is refused.
    // The first line must stay at 2 and not be raised before the check.
    auto s = scan(QStringLiteral("8690000000059"), QStringLiteral("2"));
    s->fields.barkod = QStringLiteral("8690000000059");
    s->fields.miktar = QStringLiteral("2");
    s->BarkodAra();
    ASSERT_EQ(s->lines().size(), 1);
    EXPECT_EQ(s->lines()[0].Miktari, 2);
    EXPECT_EQ(world.ui.messages, QStringList{QStringLiteral("Hata|AZ\r\n İçin Eksi Satış Yapılamaz")});
}

TEST_F(LineEntry, NewStockCardsTakeTheNextNegativeKeysAndAreAddedOnlyWhenStored)
{
    // FYeniStok makes an unknown barcode offer a new card. FEksiSatis is needed because a card
    // just created has no stock and its sale would otherwise be refused.
    world.settings([](TActiveUser& u) {
        u.FYeniStok = true;
        u.FEksiSatis = true;
    });
    auto s = world.open(TFaturaType::ftSatis);
    for (const char* code : {"111", "222"}) {
        SCOPED_TRACE(code);
        s->fields.barkod = QString::fromLatin1(code);
        s->BarkodAra();
        // The dialogs are callbacks played by hand: the missed scan leaves a question, its onOk
        // leaves a form, and handing the form a card adds the line. Both are taken out of their
        // lists, so each round must find exactly one.
        ASSERT_EQ(world.ui.questions.size(), 1);
        EXPECT_EQ(world.ui.questions[0].text, QStringLiteral("Ürün Bulunamadı\r\nYeni Stok Eklensin mi?"));
        world.ui.questions.takeFirst().onOk();
        ASSERT_EQ(world.ui.yeniStokForms.size(), 1);
        TStokKart card;
        card.FCinsi = QStringLiteral("YENİ ") + QLatin1String(code);
        card.FStokKodu = QLatin1String(code);
        card.FBirimAdi = QStringLiteral("Ad");
        card.FBarkod = QLatin1String(code);
        card.FKDV = 20;
        card.FKDVDahil = true;
        card.FSatisFiyati = 120;
        card.FGrup = QStringLiteral("GRUP");
        world.ui.yeniStokForms.takeFirst()(card);
    }
    ASSERT_EQ(s->lines().size(), 2);
    // Keys count downwards from -1, and a card and its unit get the same number.
    EXPECT_EQ(s->lines()[0].stokID, -1);
    EXPECT_EQ(s->lines()[0].BirimID, -1);
    EXPECT_EQ(s->lines()[1].stokID, -2);
    EXPECT_EQ(s->lines()[1].BirimID, -2);
    // 120 with 20 % VAT included enters at 100 net, just as for a card that was already in stock.
    EXPECT_NEAR(s->lines()[1].Fiyati, 100, 1e-9);
    EXPECT_EQ(world.ui.messages,
              QStringList({QStringLiteral("Bilgi|YENİ 111\rEklendi"), QStringLiteral("Bilgi|YENİ 222\rEklendi")}));
    // The unit is linked through ANABIRIM, and the group typed in the form is stored in
    // ETKENMADDE.
    EXPECT_EQ(world.number(QStringLiteral("SELECT COUNT(*) FROM TBLSTOKLAR WHERE KARTNO = -2 AND ANABIRIM = -2 AND "
                                          "ETKENMADDE = 'GRUP' AND KDVDAHIL = 1")),
              1);
    // The new card scanned again is the same unit at the same price: one line.
    s->fields.barkod = QStringLiteral("222");
    s->BarkodAra();
    EXPECT_EQ(s->lines().size(), 2);
    // The line entered from the form and the one from the lookup must agree in unit and net price;
    // any difference would give a third line.
    EXPECT_EQ(s->lines()[1].Miktari, 2);

    // When the unit cannot be stored, neither is the card, and nothing says it was.
    world.dm().ExecQ(QStringLiteral("CREATE TRIGGER NOUNIT BEFORE INSERT ON TBLBIRIMLEREX "
                                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END"),
                     false);
    world.ui.messages.clear();
    TStokKart card;
    card.FCinsi = QStringLiteral("ÜÇÜNCÜ");
    // The trigger makes the database refuse the unit, and the failure must be handled inside the
    // call.
    EXPECT_NO_THROW(s->YeniStokTamam(card));
    // The two cards are those from the loop. The trigger blocks inserts of units, not of cards, so
    // a third row would mean the card was kept without its unit.
    EXPECT_EQ(world.number(QStringLiteral("SELECT COUNT(*) FROM TBLSTOKLAR WHERE KARTNO < 0")), 2);
    EXPECT_EQ(s->lines().size(), 2);
    for (const QString& m : world.ui.messages)
        EXPECT_FALSE(m.contains(QStringLiteral("Eklendi"))) << m.toStdString();
}

TEST_F(LineEntry, TheOtherRoadsAddTheirLines)
{
    auto s = world.open(TFaturaType::ftSatis);
    // The picker hands over a unit key. Unit 102 holds 12 pieces, so its price is 12 x 100 = 1200.
    s->StokEkleTamam(102);
    ASSERT_EQ(s->lines().size(), 1);
    EXPECT_EQ(s->lines()[0].Carpan, 12);
    EXPECT_NEAR(s->lines()[0].Fiyati, 1200, 1e-9);
    // Key -1 is passed over silently, while the unknown key 999 gives the not found message; hence
    // a single message for the two calls.
    s->StokEkleTamam(-1);
    s->StokEkleTamam(999);
    EXPECT_EQ(s->lines().size(), 1);
    EXPECT_EQ(world.ui.messages, QStringList{QStringLiteral("Hata|Ürün Bulunamadı\r\nKontrol Edip Tekrar Deneyin")});

    // The repeated code counts as a second piece and merges, so three codes add two lines: 2 of
    // the first product and 1.25 by weight.
    s->KameraBarkodEkle(
        {QStringLiteral("8690000000042"), QStringLiteral("2712345012503"), QStringLiteral("8690000000042")});
    ASSERT_EQ(s->lines().size(), 3);
    EXPECT_EQ(s->lines()[1].Miktari, 2);
    EXPECT_EQ(s->lines()[2].Miktari, 1.25);

    TSiparisObject basket;
    basket.FStokKartNo = 2;
    basket.FBirimKartNo = 201;
    basket.FMiktar = 5;
    basket.Fiyati = 10;
    basket.KDV = 10;
    // The second entry names a unit that does not exist. It is dropped without holding back the
    // good entry beside it.
    TSiparisObject gone = basket;
    gone.FBirimKartNo = 999;
    s->SepettenEkle({basket, gone});
    ASSERT_EQ(s->lines().size(), 3);
    // The basket's 5 at price 10 join the weighed line of the same unit: 1.25 + 5 = 6.25. The line
    // count therefore stays at 3.
    EXPECT_EQ(s->lines()[2].Miktari, 6.25);
}

// One unit, one price: the same unit on a document of the same customer
// gets the same price by every road, in lira, without VAT, and the same
// card price where the road has one.
TEST_F(LineEntry, OneUnitHasOnePriceOnEveryRoad)
{
    struct Case {
        const char* name;
        int customer;
        int stok;
        int birim;
        const char* barkod;
        int campaign;
        double fiyati;
        double kkFiyat;
    };
    // Without a protocol 120 less 20 % VAT gives 100. Under the protocol the net price is 80,
    // which is 96 with VAT. The card price stays at 120 with VAT in both cases, so a protocol must
    // not lower it.
    const Case cases[] = {
        {"lira, VAT included", 10, 1, 101, "8690000000011", 35, 100, 120},
        {"dollars, VAT included", 10, 3, 301, "8690000000035", 36, 100, 120},
        {"lira under a VAT-included protocol", 12, 1, 101, "8690000000011", 45, 80, 120},
        {"dollars under a VAT-included protocol", 12, 3, 301, "8690000000035", 46, 80, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The line is searched by unit because the campaign road first scans another product, so
        // the wanted line need not be at index 0. The pointer leads into the session's own list
        // and is good while the session lives and its lines are unchanged.
        auto lineOf = [&](const DocumentSession& s) -> const TFaturaSatirObject* {
            for (const TFaturaSatirObject& l : s.lines()) {
                if (l.BirimID == c.birim)
                    return &l;
            }
            return nullptr;
        };
        struct Road {
            const char* name;
            std::function<void(DocumentSession&)> add;
            // False leaves KKFiyat unchecked for the roads that bring no card price.
            bool hasCardPrice;
        };
        const Road roads[] = {
            {"scan",
             [&](DocumentSession& s) {
                 s.fields.barkod = QString::fromLatin1(c.barkod);
                 s.BarkodAra();
             },
             true},
            {"picker", [&](DocumentSession& s) { s.StokEkleTamam(c.birim); }, true},
            {"basket",
             [&](DocumentSession& s) {
                 TSiparisObject b;
                 b.FStokKartNo = c.stok;
                 b.FBirimKartNo = c.birim;
                 b.FMiktar = 1;
                 // The basket already carries the net price in lira, so this road must pass it
                 // through: taking VAT off again would turn 100 into 83.33.
                 b.Fiyati = c.fiyati;
                 b.KDV = 20;
                 s.SepettenEkle({b});
             },
             true},
            {"advanced dialog, VAT box ticked",
             [&](DocumentSession& s) {
                 TFaturaSatirObject l;
                 l.stokID = c.stok;
                 l.BirimID = c.birim;
                 l.Miktari = 1;
                 // The dialog also delivers the net price, which must reach the line unchanged.
                 l.Fiyati = c.fiyati;
                 l.KDV = 20;
                 l.OkumaSayisi = 1;
                 s.GelismisStokEkleTamam(l);
             },
             false},
            {"campaign",
             [&](DocumentSession& s) {
                 s.fields.barkod = QStringLiteral("8690000000042");
                 s.BarkodAra();
                 // A failed assertion here leaves just the lambda, not the test. The line is then
                 // missing, and the null check after the call ends the test.
                 ASSERT_EQ(world.ui.offers.size(), 1);
                 const auto offer = world.ui.offers.takeFirst();
                 offer.onOk(c.campaign);
             },
             false},
        };
        for (const Road& road : roads) {
            SCOPED_TRACE(road.name);
            // Offers left by an earlier road would upset the count of exactly one in the campaign
            // road.
            world.ui.offers.clear();
            // Every road starts on a new document, so its line cannot merge with that of the road
            // before and hide a differing price.
            auto s = world.open(TFaturaType::ftSatis, c.customer);
            road.add(*s);
            const TFaturaSatirObject* l = lineOf(*s);
            ASSERT_NE(l, nullptr);
            EXPECT_NEAR(l->Fiyati, c.fiyati, 1e-9);
            if (road.hasCardPrice) {
                EXPECT_NEAR(l->KKFiyat, c.kkFiyat, 1e-9);
            }
        }
    }
}

} // namespace
