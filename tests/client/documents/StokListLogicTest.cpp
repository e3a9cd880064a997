// The picture catalogue and the bulk entry: groups and their filters, row
// prices with the customer's discounts or the protocol, the basket's stock
// checks and merging, VAT amounts that follow the quantity, and the total.

#include "PickerFixture.h"

#include "client/core/texts/ConvertError.h"
#include "client/documents/StokListLogic.h"

#include <gtest/gtest.h>

using namespace vl::client;
using vl::test::PickerHome;

namespace {

// Checks StokListLogic in its two modes, chosen by the constructor's last argument: false for the
// catalogue, true for the bulk entry. A test builds the options here, fills a group, finds a
// unit's row with rowOf() and then reads its texts or puts it in the basket. Row numbers refer to
// the group filled last, so fillGroup() has to come before rowOf(), add() and commit(). The
// default document is a sale at price group 1 without a protocol, for a customer with a 10 %
// discount, and the expected prices build on that.
StokListOptions options(TFaturaType kind = TFaturaType::ftSatis, int protokol = -1)
{
    StokListOptions o;
    o.pricing.FaturaType = kind;
    o.pricing.FiyatGrubu = 1;
    o.pricing.KDVDahil = true;
    o.pricing.ProtokolID = protokol;
    o.FCariKart.FIskonto1 = 10;
    return o;
}

// Looks the row up by unit key, so the tests do not depend on the sort order. It gives -1 when the
// unit is not listed, which must not be used as an index.
int rowOf(const StokListLogic& logic, int unit)
{
    for (int i = 0; i < logic.rows().size(); ++i) {
        if (logic.rows().at(i).birimID == unit)
            return i;
    }
    return -1;
}

} // namespace

TEST(StokListLogic, GroupsComeFromTheColumnTheSettingPicks)
{
    PickerHome fixture;
    // In Turkish order.
    EXPECT_EQ(StokListLogic(fixture.dm(), options(), false).groups(),
              QStringList({QStringLiteral("GIDA"), QStringLiteral("İÇECEK")}));
    // Outside 0..5 is clamped: KOD5, which no card fills.
    fixture.setSetting(QStringLiteral("STOKGRUP"), QStringLiteral("9"));
    EXPECT_EQ(StokListLogic(fixture.dm(), options(), false).groups(), QStringList{QString()});
    fixture.setSetting(QStringLiteral("STOKGRUP"), QStringLiteral("abc"));
    // The constructor itself throws on a setting that is no number; no list has to be asked for
    // first.
    EXPECT_THROW(StokListLogic(fixture.dm(), options(), false), ConvertError);
}

TEST(StokListLogic, AnOrderAndTheWarehouseNarrowTheLists)
{
    PickerHome fixture;
    // Pending order 7 holds a single line, 5 of unit 300, so both the groups and the rows shrink
    // to that one stock.
    fixture.home().insert(QStringLiteral("TBLBEKLEYENSIPARIS"),
                          {{QStringLiteral("SIPARISID"), 7},
                           {QStringLiteral("SATIRID"), 1},
                           {QStringLiteral("STOKID"), 30},
                           {QStringLiteral("BIRIMID"), 300},
                           {QStringLiteral("MIKTAR"), 5}});
    StokListOptions order = options();
    order.FSiparisID = 7;
    StokListLogic bulk(fixture.dm(), order, true);
    EXPECT_EQ(bulk.groups(), QStringList{QStringLiteral("GIDA")});
    ASSERT_EQ(bulk.fillGroup(QStringLiteral("GIDA")).size(), 1);
    EXPECT_EQ(bulk.rows().first().depoText, QStringLiteral("Dp:10.00ADET"));

    fixture.setUser([](TActiveUser& u) {
        u.FDepoStok = true;
        u.FDepo = 1;
    });
    StokListLogic depot(fixture.dm(), options(), false);
    EXPECT_EQ(depot.groups(), QStringList({QStringLiteral("GIDA"), QStringLiteral("İÇECEK")}));
    const QList<StokListRow> rows = depot.fillGroup(QStringLiteral("İÇECEK"));
    ASSERT_EQ(rows.size(), 2);
    // 7 pieces in boxes of 12 are 0.58 boxes. The row number is taken while this group is still
    // the one loaded.
    EXPECT_EQ(rows.at(rowOf(depot, 101)).depoText, QStringLiteral("Depo: 0.58 KOLI"));
    // In warehouse mode a sale sees one row of this group, where the purchase below sees four.
    EXPECT_EQ(depot.fillGroup(QStringLiteral("GIDA")).size(), 1);
    // A purchase lists what the warehouse never moved.
    EXPECT_EQ(StokListLogic(fixture.dm(), options(TFaturaType::ftAlis), false).fillGroup(QStringLiteral("GIDA")).size(),
              4);
}

TEST(StokListLogic, RowPricesTakeTheCustomersDiscountsOrTheProtocols)
{
    PickerHome fixture;
    struct Case {
        const char* name;
        bool bulk;
        TFaturaType kind;
        int protokol;
        double kur;
        int unit;
        const char* text;
    };
    // Unit 100 lists at 10: 10 * 0.9 * 0.95 = 8.55, or 9.00 on a return, which leaves out the
    // unit's 5 %. A purchase return starts from 7, giving 6.30. Unit 200 is 100 without VAT, so
    // 90.00. Protocol 1 gives 8.5 * 0.9 * 0.95 = 7.2675, shown as 7.27, where the 10 % is the
    // protocol's own and the customer's is not added. Protocol 2 gives 100 / 30 = 3.33 USD;
    // without a rule for the stock it leaves the plain 10.00, with no discount at all.
    const Case cases[] = {
        {"customer 10 % and the unit's 5 %", false, TFaturaType::ftSatis, -1, 1, 100, "8.55 TL"},
        {"no unit discount on a return", false, TFaturaType::ftSatisIade, -1, 1, 100, "9.00 TL"},
        {"purchase return: purchase list", true, TFaturaType::ftAlisIade, -1, 1, 100, "6.30 TL"},
        {"VAT out, then 10 %", false, TFaturaType::ftSatis, -1, 1, 200, "90.00 TL"},
        {"protocol: its price and discounts only", false, TFaturaType::ftSatis, 1, 1, 100, "7.27 TL"},
        {"protocol price in a USD document", true, TFaturaType::ftSatis, 2, 30, 200, "3.33 USD"},
        {"protocol in the catalogue too", false, TFaturaType::ftSatis, 2, 30, 200, "3.33 USD"},
        {"protocol without a rule: the list price", false, TFaturaType::ftSatis, 2, 1, 100, "10.00 TL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StokListOptions o = options(c.kind, c.protokol);
        o.pricing.FKur = c.kur;
        o.pricing.FDovizName = c.kur == 1 ? QStringLiteral("TL") : QStringLiteral("USD");
        StokListLogic logic(fixture.dm(), o, c.bulk);
        // The cases use only units 100 and 200, and each sits in its own group. A case with
        // another unit needs its group added here.
        logic.fillGroup(c.unit == 200 ? QStringLiteral("GIDA") : QStringLiteral("İÇECEK"));
        const int row = rowOf(logic, c.unit);
        // Stops the case before -1 could be used as an index.
        ASSERT_GE(row, 0);
        EXPECT_EQ(logic.rows().at(row).fiyatText, QString::fromLatin1(c.text));
    }
}

TEST(StokListLogic, TheSameUnitTwiceIsOneLineWhoseVatFollowsItsQuantity)
{
    PickerHome fixture;
    for (const bool bulk : {false, true}) {
        SCOPED_TRACE(bulk ? "bulk entry" : "catalogue");
        StokListLogic logic(fixture.dm(), options(), bulk);
        logic.fillGroup(QStringLiteral("İÇECEK"));
        const int row = rowOf(logic, 100);
        EXPECT_FALSE(logic.add(row, QStringLiteral("2")));
        // 2 and 2.004 join into one line of 4, since quantities are kept to two decimals. The "0"
        // that follows neither changes the line nor gives a message.
        EXPECT_FALSE(logic.add(row, QStringLiteral("2.004")));
        EXPECT_FALSE(logic.add(row, QStringLiteral("0")));
        ASSERT_EQ(logic.basket().size(), 1);
        const TSiparisObject& s = logic.basket().first().siparis;
        EXPECT_DOUBLE_EQ(s.FMiktar, 4);
        EXPECT_DOUBLE_EQ(s.Fiyati, 10);
        EXPECT_DOUBLE_EQ(s.Isk4, 5);
        // For quantity 4 the VAT is 8.55 * 4 * 0.18 = 6.156 in the catalogue and 10 * 4 * 0.18 =
        // 7.2 in the bulk entry.
        EXPECT_DOUBLE_EQ(s.KDV, 18);
        // Catalogue: the net after 10 % and the unit's 5 %; bulk entry: the list price.
        const double vat = bulk ? 10 * 4 * 0.18 : 8.55 * 4 * 0.18;
        EXPECT_NEAR(s.KDVT, vat, 1e-9);
        // Replaces the quantity rather than adding to it: 4 becomes 10, and the VAT grows by the
        // same factor of 2.5.
        logic.setQuantity(0, 10);
        EXPECT_NEAR(logic.basket().first().siparis.KDVT, vat * 2.5, 1e-9);
        // The goods count at 8.55 in both modes and only the VAT differs: 85.5 + 15.39 = 100.89 in
        // the catalogue, 85.5 + 18 = 103.5 in the bulk entry.
        EXPECT_NEAR(logic.total(), 8.55 * 10 + vat * 2.5, 1e-9);
        EXPECT_EQ(logic.deleteQuestion(0), QStringLiteral("Su 0.5 L\r\nSilinecek\r\nEmin misiniz?"));
        logic.remove(0);
        EXPECT_TRUE(logic.basket().isEmpty());
        EXPECT_EQ(logic.totalText(), QStringLiteral("0.00"));
    }
}

TEST(StokListLogic, StockRefusalsSkipOnlyTheirRow)
{
    PickerHome fixture;
    // Selling below zero is forbidden for this user; the refusals below depend on it.
    fixture.setUser([](TActiveUser& u) { u.FEksiSatis = false; });
    StokListLogic bulk(fixture.dm(), options(), true);
    bulk.fillGroup(QStringLiteral("GIDA"));
    // commit() takes one text per row, in row order. The rows left empty are passed over without a
    // message.
    QStringList typed(bulk.rows().size());
    typed[rowOf(bulk, 200)] = QStringLiteral("50");
    typed[rowOf(bulk, 300)] = QStringLiteral("2");
    // 50 of unit 200 is more than the stock, so that row comes back as a message, while unit 300
    // still goes into the basket.
    const QList<FormMessage> refused = bulk.commit(typed);
    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(refused.first().text, QStringLiteral("Çay 1 kg\r\nİçin Eksi Satış Yapılamaz"));
    ASSERT_EQ(bulk.basket().size(), 1);
    EXPECT_EQ(bulk.basket().first().siparis.FBirimKartNo, 300);

    StokListLogic catalogue(fixture.dm(), options(), false);
    catalogue.fillGroup(QStringLiteral("GIDA"));
    const int cay = rowOf(catalogue, 200);
    EXPECT_FALSE(catalogue.add(cay, QStringLiteral("40")));
    // The check covers the merged quantity: 40 passes, and another 10 would make 50, which is
    // refused. The line then keeps its 40.
    const auto merged = catalogue.add(cay, QStringLiteral("10"));
    ASSERT_TRUE(merged.has_value());
    EXPECT_EQ(merged->text, QStringLiteral("Eksi Satış Yapılamaz"));
    EXPECT_DOUBLE_EQ(catalogue.basket().first().siparis.FMiktar, 40);
}

TEST(StokListLogic, BasketLinesHoldTlPricesAndTheProtocolsDiscounts)
{
    PickerHome fixture;
    struct Case {
        const char* name;
        TFaturaType kind;
        int protokol;
        int unit;
        double price;
        std::array<double, 4> discounts;
    };
    // A line keeps the price before discounts, with the percentages beside it: the protocol's 10
    // in the first slot and the unit's 5 in the fourth. The customer's 10 % is in none of them. A
    // protocol without a rule for the stock drops even the unit's 5.
    const Case cases[] = {
        {"sale", TFaturaType::ftSatis, -1, 100, 10, {0, 0, 0, 5}},
        {"sales return", TFaturaType::ftSatisIade, -1, 100, 10, {0, 0, 0, 0}},
        {"purchase return", TFaturaType::ftAlisIade, -1, 100, 7, {0, 0, 0, 0}},
        {"USD list", TFaturaType::ftSatis, -1, 300, 60, {0, 0, 0, 0}},
        {"protocol rule", TFaturaType::ftSatis, 1, 100, 8.5, {10, 0, 0, 5}},
        {"protocol without a rule", TFaturaType::ftSatis, 2, 100, 10, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StokListOptions o = options(c.kind, c.protokol);
        // With a document rate of 30, the 2 USD price of unit 300 must still be stored as 60 TL
        // and not in the document's currency.
        o.pricing.FKur = 30;
        StokListLogic logic(fixture.dm(), o, false);
        logic.fillGroup(c.unit == 300 ? QStringLiteral("GIDA") : QStringLiteral("İÇECEK"));
        ASSERT_FALSE(logic.add(rowOf(logic, c.unit), QStringLiteral("1")));
        const TSiparisObject s = logic.siparis().first();
        EXPECT_NEAR(s.Fiyati, c.price, 1e-9);
        EXPECT_EQ((std::array<double, 4>{s.Isk1, s.Isk2, s.Isk3, s.Isk4}), c.discounts);
    }
}

TEST(StokListLogic, WithAProtocolTheTotalAppliesTheLinesDiscounts)
{
    PickerHome fixture;
    StokListLogic logic(fixture.dm(), options(TFaturaType::ftSatis, 1), false);
    logic.fillGroup(QStringLiteral("İÇECEK"));
    ASSERT_FALSE(logic.add(rowOf(logic, 100), QStringLiteral("2")));
    // 8.5 * 0.9 * 0.95 = 7.2675; two pieces with 18 % VAT come to 17.1513. The customer's own 10 %
    // is not taken off again.
    const double net = 8.5 * 0.9 * 0.95;
    EXPECT_NEAR(logic.total(), net * 2 * 1.18, 1e-6);
    EXPECT_EQ(logic.lineRightText(0), QStringLiteral("2.00"));
}

TEST(StokListLogic, TheCatalogueShowsOneColumnPer500Points)
{
    // Whole steps of 500 points, but at least one column: 480 would give none and still shows one,
    // 999 gives one and 1000 gives two.
    EXPECT_EQ(StokListLogic::productColumns(480), 1);
    EXPECT_EQ(StokListLogic::productColumns(999), 1);
    EXPECT_EQ(StokListLogic::productColumns(1000), 2);
}
