// The order dispatch without its windows: the order picker's customers and
// orders, what each order line still expects, the scanned quantity spread
// over the order lines of its stock (through each unit's multiplier) and
// refused beyond what they expect or for a stock the order lacks, removal
// spreading the rest again, and the rows a save stores.

#include "PickerFixture.h"
#include "ScriptedSayimUi.h"
#include "client/core/RowsText.h"

#include "client/core/db/TvlDM.h"
#include "client/documents/SevkiyatSiparisSecLogic.h"
#include "client/documents/SiparisSevkLogic.h"

#include <gtest/gtest.h>

using namespace vl::client;
using vl::test::PickerHome;
using vl::test::ScriptedSayimUi;

namespace {

class SiparisSevkTest : public ::testing::Test {
protected:
    // What each line still expects is its MIKTAR less the rows in TBLSIPARISSEVK: 10 - 4 = 6 for
    // order 77, the full 3, 5 and 24 for order 88, and 2 - 2 = 0 for order 99. The tests below
    // count on these figures.
    SiparisSevkTest()
    {
        for (const auto& [kartNo, name] : {std::pair{13, "Bakkal"}, {14, "Market"}, {15, "Büfe"}})
            home.home().insert(
                QStringLiteral("TBLCARI"),
                {{QStringLiteral("KARTNO"), kartNo}, {QStringLiteral("FIRMAADI"), QString::fromUtf8(name)}});
        // Order 77 of Bakkal: 10 Su in pieces, 4 of them delivered earlier.
        orderLine(13, 77, 1, 10, 100, 10, "S-77", "2024-06-01");
        home.home().insert(QStringLiteral("TBLSIPARISSEVK"),
                           {{QStringLiteral("CARIID"), 13},
                            {QStringLiteral("SIPARISID"), 77},
                            {QStringLiteral("SATIRID"), 1},
                            {QStringLiteral("STOKID"), 10},
                            {QStringLiteral("BIRIMID"), 100},
                            {QStringLiteral("MIKTAR"), 4}});
        // Order 88 of Bakkal: Çay in two lines, 3 and 5; and 24 Su in pieces.
        orderLine(13, 88, 1, 20, 200, 3, "S-88", "2024-06-02");
        orderLine(13, 88, 2, 20, 200, 5, "S-88", "2024-06-02");
        orderLine(13, 88, 3, 10, 100, 24, "S-88", "2024-06-02");
        // Order 99 of Market, delivered in full; Büfe has no order.
        orderLine(14, 99, 1, 10, 100, 2, "S-99", "2024-06-03");
        home.home().insert(QStringLiteral("TBLSIPARISSEVK"),
                           {{QStringLiteral("CARIID"), 14},
                            {QStringLiteral("SIPARISID"), 99},
                            {QStringLiteral("SATIRID"), 1},
                            {QStringLiteral("STOKID"), 10},
                            {QStringLiteral("BIRIMID"), 100},
                            {QStringLiteral("MIKTAR"), 2}});
    }

    // KDV 18 and FIYAT 2.5 are the same on every line and come back in the rows a save stores.
    void orderLine(int cari, int siparis, int satir, int stok, int birim, double miktar, const char* belgeNo,
                   const char* tarih)
    {
        home.home().insert(QStringLiteral("TBLBEKLEYENSIPARIS"),
                           {{QStringLiteral("CARIID"), cari},
                            {QStringLiteral("SIPARISID"), siparis},
                            {QStringLiteral("SATIRID"), satir},
                            {QStringLiteral("STOKID"), stok},
                            {QStringLiteral("BIRIMID"), birim},
                            {QStringLiteral("KDV"), 18},
                            {QStringLiteral("FIYAT"), 2.5},
                            {QStringLiteral("MIKTAR"), miktar},
                            {QStringLiteral("BELGENO"), QString::fromLatin1(belgeNo)},
                            {QStringLiteral("TARIH"), QString::fromLatin1(tarih)}});
    }

    // FSiparisID has to be set before FormShow, which loads that order's lines. Each call gives a
    // fresh logic over the same database and the same ui, so saved rows and recorded messages
    // carry over from one to the next.
    std::unique_ptr<SiparisSevkLogic> open(int siparisID)
    {
        auto logic = std::make_unique<SiparisSevkLogic>(home.dm(), ui);
        logic->FSiparisID = siparisID;
        logic->FormShow();
        return logic;
    }

    // What this session has scanned for each order line, in the order of orderLines(); earlier
    // deliveries are not in it.
    static QList<double> okunan(const SiparisSevkLogic& logic)
    {
        QList<double> out;
        for (const SiparisSevkLogic::OrderLine& line : logic.orderLines())
            out.append(line.data.Okunan);
        return out;
    }

    // Ordered by ID, so the text follows the order of insertion: values parted by spaces, rows by
    // "; ", and an empty text when order 88 has no row.
    std::string storedRows()
    {
        return vl::test::rowsText(
            home.dm(),
            QStringLiteral("SELECT CARIID, SIPARISID, SATIRID, STOKID, BIRIMID, KDV, FIYAT, MIKTAR "
                           "FROM TBLSIPARISSEVK WHERE SIPARISID = 88 ORDER BY ID"));
    }

    PickerHome home;
    ScriptedSayimUi ui;
};

const QString kTooMuch = QStringLiteral("Hata|Su 0.5 L\r\nİçin Çok Fazla Miktar\r\nÜrün Sevkedilemez");

} // namespace

TEST_F(SiparisSevkTest, ThePickerOffersOnlyCustomersAndOrdersStillExpectingGoods)
{
    SevkiyatSiparisSecLogic picker(home.dm());
    const QList<SiparisCari> customers = picker.customers();
    // Market drops out because its one order has nothing left to deliver, Büfe because it has no
    // order at all.
    ASSERT_EQ(customers.size(), 1);
    EXPECT_EQ(customers[0].firmaAdi, QStringLiteral("Bakkal"));
    const QList<AcikSiparis> orders = picker.orders(13);
    ASSERT_EQ(orders.size(), 2);
    EXPECT_EQ(orders[0].siparisID, 77);
    EXPECT_EQ(orders[0].belgeNo, QStringLiteral("S-77"));
    EXPECT_EQ(orders[0].tarih, QStringLiteral("01.06.2024"));
    EXPECT_EQ(orders[1].siparisID, 88);
    EXPECT_TRUE(picker.orders(14).isEmpty());
}

TEST_F(SiparisSevkTest, AnOrderLineTakesWhatItStillExpectsAndNoMore)
{
    auto logic = open(77);
    EXPECT_EQ(logic->caption(), QStringLiteral("Sipariş Sevk"));
    EXPECT_EQ(logic->fields.sayimAdi, QStringLiteral("S-77 - Bakkal"));
    ASSERT_EQ(logic->orderLines().size(), 1);
    // Sevk starts at the 4 delivered earlier, and the right text is the rest, 10 - 4 = 6.
    EXPECT_EQ(logic->orderBottomText(0), QStringLiteral("Sipariş: 10.00, Sevk: 4.00"));
    EXPECT_EQ(logic->orderRightText(0), QStringLiteral("6.00"));
    // The arguments are unit, stock, quantity: 6 pieces (unit 100) of stock 10, exactly the
    // remainder.
    logic->AddByUnit(100, 10, 6);
    EXPECT_EQ(okunan(*logic), QList<double>{6});
    EXPECT_EQ(logic->orderBottomText(0), QStringLiteral("Sipariş: 10.00, Sevk: 10.00"));
    EXPECT_EQ(logic->orderRightText(0), QStringLiteral("0.00"));
    // Nothing is left to take, so the one piece is refused and both the counted line and the order
    // line stay at 6.
    logic->AddByUnit(100, 10, 1);
    EXPECT_EQ(ui.messages, QStringList{kTooMuch});
    EXPECT_DOUBLE_EQ(logic->lines()[0].Miktari, 6);
    EXPECT_EQ(okunan(*logic), QList<double>{6});
}

TEST_F(SiparisSevkTest, AScanIsSpreadOverTheStocksOrderLinesInTheirUnits)
{
    struct Scan {
        int birim;
        int stok;
        double miktar;
    };
    struct Case {
        const char* what;
        QList<Scan> scans;
        QList<double> okunan; // order 88's lines: Çay 3, Çay 5, Su 24 pieces
        int refusals;
    };
    // A scan fills the order lines in turn and is taken whole or not at all. 6 Çay give 3 to the
    // first line and 3 to the second; 9 exceed 3 + 5 = 8, so neither line gets anything. In the
    // last case 20 pieces and a box of 12 make 32, more than 24, so the box is refused and the 20
    // stay.
    const Case cases[] = {
        {"6 of remainders 3 and 5 is 3 + 3", {{200, 20, 6}}, {3, 3, 0}, 0},
        {"9 of remainders 3 and 5 is refused", {{200, 20, 9}}, {0, 0, 0}, 1},
        {"8 in two scans fills both", {{200, 20, 5}, {200, 20, 3}}, {3, 5, 0}, 0},
        {"a box of 12 against a piece line takes 12 pieces", {{101, 10, 1}}, {0, 0, 12}, 0},
        {"boxes and pieces of one stock add up", {{101, 10, 1}, {100, 10, 12}}, {0, 0, 24}, 0},
        {"a box beyond the pieces expected is refused", {{100, 10, 20}, {101, 10, 1}}, {0, 0, 20}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new ui makes the message count belong to this case. No case saves, so order 88 opens
        // with the same remainders each time.
        ui = ScriptedSayimUi();
        auto logic = open(88);
        for (const Scan& s : c.scans)
            logic->AddByUnit(s.birim, s.stok, s.miktar);
        EXPECT_EQ(okunan(*logic), c.okunan);
        EXPECT_EQ(ui.messages.size(), c.refusals);
    }
}

TEST_F(SiparisSevkTest, AStockTheOrderLacksIsNotAddedAndRemovalSpreadsTheRestAgain)
{
    auto logic = open(88);
    // Order 88 has no line for stock 30, so the scan leaves a message and no counted line.
    logic->AddByUnit(300, 30, 1);
    EXPECT_EQ(ui.messages,
              QStringList{QStringLiteral("Hata|Kahve İthal\r\nSiparişte Bulunamadı\r\nÜrün Sevkedilemez")});
    EXPECT_TRUE(logic->lines().isEmpty());

    logic->AddByUnit(200, 20, 6);
    logic->AddByUnit(100, 10, 2);
    logic->AddByUnit(101, 10, 1);
    // The 6 Çay split into 3 + 3; the 2 pieces and the box of 12 meet on the one Su line as 14.
    EXPECT_EQ(okunan(*logic), (QList<double>{3, 3, 14}));
    // The index counts the scanned lines, not the order lines. Without the box, Su falls from 14
    // to 2.
    logic->OnDelete(2); // the box
    EXPECT_EQ(okunan(*logic), (QList<double>{3, 3, 2}));
    // One scanned line had filled two order lines, so removing it empties both, while Su keeps its
    // 2.
    logic->OnDelete(0);
    EXPECT_EQ(okunan(*logic), (QList<double>{0, 0, 2}));
    EXPECT_EQ(logic->orderBottomText(1), QStringLiteral("Sipariş: 5.00, Sevk: 0.00"));
    EXPECT_EQ(logic->orderRightText(1), QStringLiteral("5.00"));
}

TEST_F(SiparisSevkTest, ASaveStoresEachAcceptedOrderLineOnceAndNothingWithoutOne)
{
    auto empty = open(88);
    // 9 is refused, so this save has no quantity to store, yet it still closes the form as saved.
    empty->AddByUnit(200, 20, 9);
    empty->OnSave();
    EXPECT_EQ(ui.closed, true);
    EXPECT_EQ(storedRows(), "");

    auto logic = open(88);
    logic->AddByUnit(200, 20, 6);
    logic->OnSave();
    // Each Çay line stores its own share of 3 under its own SATIRID. The Su line was not scanned
    // and gets no row.
    EXPECT_EQ(storedRows(), "13 88 1 20 200 18 2.5 3; 13 88 2 20 200 18 2.5 3");
    // The first line is delivered in full: the order now lists the other two.
    auto again = open(88);
    ASSERT_EQ(again->orderLines().size(), 2);
    EXPECT_EQ(again->orderBottomText(0), QStringLiteral("Sipariş: 5.00, Sevk: 3.00"));
}
