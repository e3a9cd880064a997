// The advanced add-line dialog: what a barcode, code or name loads (scale
// barcodes, the 7-character match, alternative barcodes, the barcode-only
// setting), the price under a protocol and another price group, VAT shown or
// not, "Hesapla", and the discount limit on confirm.

#include "PickerFixture.h"

#include "client/documents/DiscountLimit.h"
#include "client/documents/ExtStokEkleLogic.h"

#include <gtest/gtest.h>

using namespace vl::client;
using vl::test::PickerHome;

// Each row gets a new logic object, so nothing found by one row can make a later one pass.
TEST(ExtStokEkleLogic, BarcodeLookupLoadsTheUnitWithItsQuantity)
{
    PickerHome fixture;
    struct Case {
        const char* name;
        // 0 tries the barcode and its fallbacks, 1 the stock code, 2 the name, and 3 barcodes
        // alone, which still include the alternative ones.
        int sorguField;
        const char* text;
        const char* quantity;
        // 0 means that nothing is found; such a row expects the message instead of a loaded line.
        int unit;
        double loaded;
    };
    const Case cases[] = {
        // Not any unit of the maker 8690000, whose prefix every unit here shares.
        {"barcode", 0, "8690000000118", "2", 101, 2},
        {"barcode prefix with blanks", 0, "  869000000020 ", "1", 200, 1},
        // 27, item 12345, weight 01.250, check digit 8 (not read): the card whose code is 12345.
        {"scale barcode", 0, "2712345012508", "1", 400, 1.25},
        // No code or barcode begins with 54321; the unit's barcode begins with 27 54321.
        {"first 7 characters", 0, "2754321005003", "1", 500, 0.5},
        {"alternative barcode", 0, "4006381333931", "1", 200, 1},
        {"stock code setting", 1, "KAHVE", "3", 300, 3},
        {"name setting", 2, "Zey", "1", 500, 1},
        {"barcode only: the 7 characters are not tried", 3, "2754321005003", "1", 0, 0},
        {"barcode only: no stock code either", 3, "SU-001", "1", 0, 0},
        {"barcode only: alternative barcodes still", 3, "4006381333931", "1", 200, 1},
        {"nothing", 0, "999", "1", 0, 0},
        {"empty", 0, "   ", "1", 0, 0},
        {"hostile", 0, "x' OR 1=1 --", "1", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The setting is written before the logic is built, so it holds whether it is read at
        // construction or at the lookup.
        fixture.setUser([&](TActiveUser& u) { u.FSorguField = c.sorguField; });
        ExtStokEkleLogic logic(fixture.dm(), StockPricing());
        const auto message = logic.barkodAra(QString::fromLatin1(c.text), QString::fromLatin1(c.quantity));
        // Sec has to follow the result in both directions: on after a find, off after a miss.
        EXPECT_EQ(logic.secEnabled(), c.unit != 0);
        if (c.unit == 0) {
            ASSERT_TRUE(message.has_value());
            EXPECT_EQ(message->text, QStringLiteral("Ürün Bulunamadı\r\nKontrol Edip Tekrar Deneyin"));
            continue;
        }
        EXPECT_FALSE(message.has_value());
        EXPECT_EQ(logic.Stok().BirimID, c.unit);
        // For a scale barcode the quantity comes from the weight digits: 01250 gives 1.25, and
        // 00500 in 2754321005003 gives 0.5.
        EXPECT_DOUBLE_EQ(logic.Stok().Miktari, c.loaded);
        EXPECT_EQ(logic.Stok().OkumaSayisi, 1);
    }
}

// The text splits into 27, item 12345 and weight X1250. The table above shows that item 12345
// exists, so the failure comes from the weight alone, and its title sets it apart from a plain
// miss.
TEST(ExtStokEkleLogic, AScaleBarcodeWithAWeightThatIsNoNumberGivesAMessage)
{
    PickerHome fixture;
    ExtStokEkleLogic logic(fixture.dm(), StockPricing());
    const auto message = logic.barkodAra(QStringLiteral("2712345X1250"), QStringLiteral("1"));
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->title, QStringLiteral("Hata"));
    EXPECT_FALSE(logic.secEnabled());
}

// A loaded line is no proof that the last lookup succeeded: unit 100 stays in Stok() after the
// miss, so a caller has to go by secEnabled().
TEST(ExtStokEkleLogic, AFailedLookupKeepsTheLineButDisallowsSec)
{
    PickerHome fixture;
    ExtStokEkleLogic logic(fixture.dm(), StockPricing());
    // The lookup returns an empty optional on success, so false here means that the unit was
    // loaded.
    ASSERT_FALSE(logic.barkodAra(QStringLiteral("8690000000101"), QStringLiteral("1")));
    EXPECT_TRUE(logic.barkodAra(QStringLiteral("nothing"), QStringLiteral("1")).has_value());
    EXPECT_EQ(logic.Stok().BirimID, 100);
    EXPECT_FALSE(logic.secEnabled());
    EXPECT_FALSE(logic.fiyatGrubuEnabled());
    // Keys of -1 name no card or unit and end in a message, as a failed barcode does.
    EXPECT_TRUE(logic.loadChosen(-1, -1).has_value());
}

TEST(ExtStokEkleLogic, TheLoadedLineCarriesPriceVatStockAndProtocol)
{
    PickerHome fixture;
    struct Case {
        const char* name;
        bool kdvDahil;
        bool ekranFiyat;
        int protokol;
        const char* barcode;
        double price;
        double kdv;
        std::array<const char*, 4> discounts;
        const char* depo;
    };
    // With 18 % VAT, 10 is shown as 11.8. Stock is given in the loaded unit, so 80 pieces are 6.67
    // boxes of 12. Under a protocol the discounts are reported beside the price, not taken off it.
    const Case cases[] = {
        {"net", true, false, -1, "8690000000101", 10, 18, {"", "", "", ""}, "80.00 ADET"},
        {"shown with VAT", true, true, -1, "8690000000101", 11.8, 18, {"", "", "", ""}, "80.00 ADET"},
        // The document without VAT: the line's VAT is 0 and none is added.
        {"document without VAT", false, true, -1, "8690000000101", 10, 0, {"", "", "", ""}, "80.00 ADET"},
        {"boxes of 12", true, false, -1, "8690000000118", 110, 18, {"", "", "", ""}, "6.67 KOLI"},
        {"protocol", true, false, 1, "8690000000101", 8.5, 18, {"10.00", "", "", "5.00"}, "80.00 ADET"},
        {"protocol, list 2", true, false, 1, "8690000000200", 50, 18, {"", "5.00", "", ""}, "45.00 PAKET"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written for every row, on or off, because the rows share one fixture and the value of
        // the row before would otherwise stay.
        fixture.setSetting(QStringLiteral("EKRANFIYAT"), c.ekranFiyat ? QStringLiteral("1") : QStringLiteral("0"));
        StockPricing pricing;
        pricing.KDVDahil = c.kdvDahil;
        pricing.ProtokolID = c.protokol;
        ExtStokEkleLogic logic(fixture.dm(), pricing);
        ASSERT_FALSE(logic.barkodAra(QString::fromLatin1(c.barcode), QStringLiteral("1")));
        // The price can come from a multiplication by the VAT rate, so it is compared with a
        // tolerance.
        EXPECT_NEAR(logic.Stok().Fiyati, c.price, 1e-9);
        EXPECT_DOUBLE_EQ(logic.Stok().KDV, c.kdv);
        // A discount of zero shows as empty text, not as 0.00.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(logic.iskonto(i).text, QString::fromLatin1(c.discounts[std::size_t(i)])) << i;
        EXPECT_EQ(logic.depoText(), QString::fromLatin1(c.depo));
    }
}

// The same unit is loaded without and with a protocol. Without one, group 2 gives 50 and the typed
// quantity of 3 survives the reload; with protocol 2 the price is 100 before and after.
TEST(ExtStokEkleLogic, AnotherPriceGroupChangesNothingWhileTheProtocolApplies)
{
    PickerHome fixture;
    StockPricing plain;
    ExtStokEkleLogic logic(fixture.dm(), plain);
    ASSERT_FALSE(logic.barkodAra(QStringLiteral("8690000000200"), QStringLiteral("3")));
    logic.reloadAtGroup(2);
    EXPECT_NEAR(logic.Stok().Fiyati, 50, 1e-9);
    EXPECT_DOUBLE_EQ(logic.Stok().Miktari, 3);
    EXPECT_TRUE(logic.secEnabled());

    StockPricing protocol;
    protocol.ProtokolID = 2;
    ExtStokEkleLogic withProtocol(fixture.dm(), protocol);
    ASSERT_FALSE(withProtocol.barkodAra(QStringLiteral("8690000000200"), QStringLiteral("1")));
    EXPECT_NEAR(withProtocol.Stok().Fiyati, 100, 1e-9);
    withProtocol.reloadAtGroup(2);
    EXPECT_NEAR(withProtocol.Stok().Fiyati, 100, 1e-9);
}

TEST(ExtStokEkleLogic, HesaplaAndConfirm)
{
    PickerHome fixture;
    // The limit is set to 15 so that one discount of 10 passes and two do not.
    fixture.setUser([](TActiveUser& u) { u.FMaxIskonto = 15; });
    ExtStokEkleLogic logic(fixture.dm(), StockPricing());
    ASSERT_FALSE(logic.loadChosen(10, 100));
    EXPECT_DOUBLE_EQ(logic.Stok().Miktari, 1);

    // Divides the amount by the quantity, 100 / 3, and shows four decimals.
    logic.hesapla(QStringLiteral("100"), QStringLiteral("3"));
    EXPECT_EQ(logic.fiyati().text, QStringLiteral("33.3333"));
    // 0.001 / 3 would show as 0.0000 at four decimals, and a quantity of 0 cannot be divided by.
    // Both calls leave the earlier price standing.
    logic.hesapla(QStringLiteral("0.001"), QStringLiteral("3"));
    logic.hesapla(QStringLiteral("100"), QStringLiteral("0"));
    EXPECT_EQ(logic.fiyati().text, QStringLiteral("33.3333"));

    ExtStokEkleTyped typed{
        QStringLiteral("3"), QStringLiteral("33.3333"), {QStringLiteral("10"), QStringLiteral("10")}};
    // Two discounts of 10 exceed 15 whether they are added (20) or applied in turn (19). A refused
    // confirm must leave the line untouched, which the zero Isk1 shows.
    EXPECT_FALSE(logic.confirm(typed));
    EXPECT_DOUBLE_EQ(logic.Stok().Isk1, 0);
    // Without the second discount the total is 10, inside the limit, so the same entry is now
    // accepted.
    typed.iskonto[1] = QString();
    ASSERT_TRUE(logic.confirm(typed));
    EXPECT_DOUBLE_EQ(logic.Stok().Miktari, 3);
    // The typed text 33.3333 times 3 would be 99.9999. Reaching 100 within 1e-9 means that the
    // unrounded quotient from hesapla was kept while the text still matched it.
    EXPECT_NEAR(logic.Stok().Fiyati * 3, 100, 1e-9);
    EXPECT_DOUBLE_EQ(logic.Stok().Isk1, 10);
}
