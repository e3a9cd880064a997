// The line editor and the price group dialog: the discount limit, the stock
// check in the line's unit, prices typed with VAT, a price group chosen and
// then cancelled, and fields confirmed as shown keeping their exact values.

#include "PickerFixture.h"

#include "client/documents/FiyatGrubuLogic.h"
#include "client/documents/SatirBilgiLogic.h"

#include <gtest/gtest.h>

using namespace vl::client;
using vl::test::PickerHome;

namespace {

// 4 pieces of Su 0.5 L at 10 (card totals: 80 pieces).
TFaturaSatirObject suLine()
{
    TFaturaSatirObject line;
    line.Cinsi = QStringLiteral("Su 0.5 L");
    line.BirimAdi = QStringLiteral("ADET");
    line.stokID = 10;
    line.BirimID = 100;
    line.Miktari = 4;
    // Price and original price start equal, at the first sale list of unit 100, which excludes
    // VAT. The four discounts stay unset, and the tests below count on them being 0.
    line.Fiyati = line.OrgFiyat = 10;
    line.KDV = line.OKDV = 18;
    return line;
}

// Holds the fields as text, the way they are typed, so an empty string means a field left blank
// rather than a typed zero.
SatirBilgiTyped typed(const char* miktar, const char* fiyati, std::array<const char*, 4> iskonto)
{
    SatirBilgiTyped t;
    t.miktar = QString::fromLatin1(miktar);
    t.fiyati = QString::fromLatin1(fiyati);
    for (std::size_t i = 0; i < 4; ++i)
        t.iskonto[i] = QString::fromLatin1(iskonto[i]);
    return t;
}

} // namespace

// Discounts apply one after the other, not as a sum: 10 and 10 leave 0.9 * 0.9 = 0.81 of the
// price, which is 19 % off. That passes a limit of 20 and fails one of 15. The limit itself is
// still allowed, and a limit of 0 switches the check off.
TEST(SatirBilgiLogic, TheDiscountLimitRefusesTooMuchAndNothingElse)
{
    PickerHome fixture;
    struct Case {
        const char* name;
        double maxIskonto;
        const char* price;
        std::array<const char*, 4> discounts;
        bool refused;
    };
    const Case cases[] = {
        {"10 + 10 is 19 %, under 20", 20, "10", {"10", "10", "", ""}, false},
        {"19 % over 15", 15, "10", {"10", "10", "", ""}, true},
        {"a limit of 0 checks nothing", 0, "10", {"90", "", "", ""}, false},
        {"a price of 0 has no ratio", 15, "0", {"50", "", "", ""}, false},
        {"exactly the limit", 10, "10", {"10", "", "", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by the cases, so each one sets its own limit before its logic is
        // built.
        fixture.setUser([&](TActiveUser& u) { u.FMaxIskonto = c.maxIskonto; });
        SatirBilgiLogic logic(fixture.dm(), suLine(), {TFaturaType::ftSatis});
        const auto outcome = logic.confirm(typed("4", c.price, c.discounts));
        EXPECT_EQ(outcome == SatirBilgiLogic::Outcome::TooMuchDiscount, c.refused);
        // A refusal leaves the line as it was: the typed 10 must not have reached Isk1.
        if (c.refused) {
            EXPECT_DOUBLE_EQ(logic.line().Isk1, 0);
        }
    }
}

// With FEksiSatis off, an outgoing line may not exceed the 80 pieces on the card. The quantity
// counts in the line's unit, so 6 boxes are 6 * 12 = 72 pieces and pass, while 7 are 84 and don't.
// Purchases and orders pass even with 500.
TEST(SatirBilgiLogic, StockIsCheckedInTheLinesUnitForOutgoingSalesOnly)
{
    PickerHome fixture;
    fixture.setUser([](TActiveUser& u) { u.FEksiSatis = false; });
    struct Case {
        const char* name;
        TFaturaType kind;
        int unit;
        const char* quantity;
        bool refused;
    };
    const Case cases[] = {
        {"80 pieces on hand", TFaturaType::ftSatis, 100, "80", false},
        {"81 pieces", TFaturaType::ftSatis, 100, "81", true},
        // 80 pieces are 6.67 boxes of 12.
        {"6 boxes", TFaturaType::ftSatisIrsaliye, 101, "6", false},
        {"7 boxes", TFaturaType::ftStokCikis, 101, "7", true},
        {"a purchase", TFaturaType::ftAlis, 100, "500", false},
        {"an order", TFaturaType::ftAlinanSiparis, 100, "500", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFaturaSatirObject line = suLine();
        line.BirimID = c.unit;
        SatirBilgiLogic logic(fixture.dm(), line, {c.kind});
        // Price 12 and discount 5 differ from the line's own 10 and 0, so the checks below can
        // tell that they were taken over even when the quantity was not.
        const auto outcome = logic.confirm(typed(c.quantity, "12", {"5", "", "", ""}));
        EXPECT_EQ(outcome == SatirBilgiLogic::Outcome::AcceptedWithoutQuantity, c.refused);
        // A refused quantity keeps the old one and still takes price and discount.
        EXPECT_DOUBLE_EQ(logic.line().Miktari, c.refused ? 4 : QString::fromLatin1(c.quantity).toDouble());
        EXPECT_DOUBLE_EQ(logic.line().Fiyati, 12);
        EXPECT_DOUBLE_EQ(logic.line().OrgFiyat, 12);
        EXPECT_DOUBLE_EQ(logic.line().Isk1, 5);
    }
}

// The second option makes the price field work with VAT while the line keeps its price without.
// The stored 10 is shown as 10 * 1.18 = 11.80, and a typed 118 is stored as 118 / 1.18 = 100.
TEST(SatirBilgiLogic, PricesTypedWithVatAreStoredWithoutAndEmptyDiscountsAreZero)
{
    PickerHome fixture;
    SatirBilgiLogic logic(fixture.dm(), suLine(), {TFaturaType::ftSatis, true});
    EXPECT_EQ(logic.fiyati().text, QStringLiteral("11.80"));
    EXPECT_EQ(logic.iskonto(0).text, QString());
    // The index of iskonto starts at 0, so iskonto(1) shows Isk2. A discount that is set appears
    // with two decimals, whereas one of 0 appears as an empty field.
    TFaturaSatirObject withDiscount = suLine();
    withDiscount.Isk2 = 7.5;
    EXPECT_EQ(SatirBilgiLogic(fixture.dm(), withDiscount, {TFaturaType::ftSatis}).iskonto(1).text,
              QStringLiteral("7.50"));

    EXPECT_EQ(logic.confirm(typed("4", "118", {"", "", "", ""})), SatirBilgiLogic::Outcome::Accepted);
    EXPECT_NEAR(logic.line().Fiyati, 100, 1e-9);
    EXPECT_DOUBLE_EQ(logic.line().Isk1 + logic.line().Isk2 + logic.line().Isk3 + logic.line().Isk4, 0);
}

// The fields show two decimals but the line holds more. 8.474576 is about 10 without 18 % VAT;
// storing the shown 8.47 instead would turn it into 9.99 with VAT. Text that still equals what was
// shown must therefore leave the stored value alone.
TEST(SatirBilgiLogic, FieldsConfirmedAsShownKeepTheirExactValues)
{
    PickerHome fixture;
    TFaturaSatirObject line = suLine();
    line.Miktari = 1.234;
    line.OrgFiyat = line.Fiyati = 8.474576;
    SatirBilgiLogic logic(fixture.dm(), line, {TFaturaType::ftSatis});
    EXPECT_EQ(logic.miktar().text, QStringLiteral("1.23"));
    EXPECT_EQ(logic.fiyati().text, QStringLiteral("8.47"));
    logic.confirm(typed("1.23", "8.47", {"", "", "", ""}));
    EXPECT_DOUBLE_EQ(logic.line().Miktari, 1.234);
    EXPECT_DOUBLE_EQ(logic.line().Fiyati, 8.474576);
}

TEST(SatirBilgiLogic, APriceGroupRepricesTheCopyOnly)
{
    PickerHome fixture;
    TFaturaSatirObject line = suLine();
    line.stokID = 20;
    line.BirimID = 200;
    // Taken before the logic exists, so that a change made through to the caller's line would be
    // noticed at the end.
    const TFaturaSatirObject original = line;
    SatirBilgiLogic logic(fixture.dm(), line, {TFaturaType::ftSatis, false, false, 1});
    ASSERT_TRUE(logic.OnFiyatFrubu(2));
    // List 2 is 59 with VAT: 50 without.
    EXPECT_NEAR(logic.line().Fiyati, 50, 1e-9);
    EXPECT_EQ(logic.fiyati().text, QStringLiteral("50.00"));
    // "İptal": the caller still holds its own line.
    EXPECT_DOUBLE_EQ(line.Fiyati, original.Fiyati);
    // Group 0 is no price list and is refused, just like a line whose unit isn't in the database,
    // tried next with 999.
    EXPECT_FALSE(logic.OnFiyatFrubu(0));

    TFaturaSatirObject missing = suLine();
    missing.BirimID = 999;
    EXPECT_FALSE(SatirBilgiLogic(fixture.dm(), missing, {TFaturaType::ftSatis}).OnFiyatFrubu(1));
}

// Each key shows the price of its list for the line's unit. The last argument adds the VAT, 10 *
// 1.18 = 11.80, and a purchase reads the buying lists, so key 2 shows 6.50 instead of 9.00.
TEST(FiyatGrubuLogic, KeysShowTheUnitsFourPricesOrNone)
{
    PickerHome fixture;
    TFaturaSatirObject line = suLine();
    const FiyatGrubuLogic sale(fixture.dm(), line, TFaturaType::ftSatis, false);
    EXPECT_EQ(sale.stokText(), QStringLiteral("Su 0.5 L"));
    EXPECT_TRUE(sale.keysEnabled());
    EXPECT_EQ(sale.keyText(1), QStringLiteral("1. Fiyat ( 10.00 )"));
    EXPECT_EQ(sale.keyText(3), QStringLiteral("3. Fiyat ( 8.50 )"));
    EXPECT_EQ(FiyatGrubuLogic(fixture.dm(), line, TFaturaType::ftSatis, true).keyText(1),
              QStringLiteral("1. Fiyat ( 11.80 )"));
    EXPECT_EQ(FiyatGrubuLogic(fixture.dm(), line, TFaturaType::ftAlis, false).keyText(2),
              QStringLiteral("2. Fiyat ( 6.50 )"));
    // This unit is priced in a foreign currency, and the key shows the converted amount: 3 at a
    // selling rate of 30 is 90.00.
    line.stokID = 30;
    line.BirimID = 300;
    EXPECT_EQ(FiyatGrubuLogic(fixture.dm(), line, TFaturaType::ftSatis, false).keyText(2),
              QStringLiteral("2. Fiyat ( 90.00 )"));

    // Without a line the keys are disabled and their captions carry no price, but the texts can
    // still be asked for.
    const FiyatGrubuLogic none(fixture.dm(), std::nullopt, TFaturaType::ftSatis, false);
    EXPECT_FALSE(none.keysEnabled());
    EXPECT_EQ(none.stokText(), QString());
    EXPECT_EQ(none.keyText(4), QStringLiteral("4. Fiyat"));
    EXPECT_EQ(none.FFiyatGrubu(), 0);
}
