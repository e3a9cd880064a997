// A document's totals from its lines: discounts in cascade, taxes on the
// discounted amount, totals cut to 2 decimals, the projected balance, the
// discount limit, and the card steps (card prices and the commission).

#include "client/documents/DocumentTotals.h"

#include "client/core/texts/NumberTexts.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vl::client;

namespace {

// Sets the entry price and the current price alike, since the card steps work out Fiyati from
// OrgFiyat. OkumaSayisi = 1 makes the line count as one reading.
TFaturaSatirObject line(double price, double qty, double kdv, double otv = 0, double isk1 = 0, double isk2 = 0)
{
    TFaturaSatirObject l;
    l.Fiyati = l.OrgFiyat = price;
    l.Miktari = qty;
    l.KDV = kdv;
    l.OTV = otv;
    l.Isk1 = isk1;
    l.Isk2 = isk2;
    l.OkumaSayisi = 1;
    return l;
}

} // namespace

TEST(DocumentTotals, AmountsOfLinesAndDocument)
{
    // iskT0, otvt0 and kdvt0 are the amounts on the first line; the rest belong to the document. A
    // line's IskT holds its own discounts only, while its taxes are worked out after the
    // document's discounts too.
    struct Case {
        const char* name;
        QList<TFaturaSatirObject> lines;
        TotalsInput in;
        double iskT0, otvt0, kdvt0;
        const char* iskt1;
        const char* iskt2;
        double kdv, otv, total;
        const char* iskonto;
        const char* araToplam;
        const char* sonBakiye;
    };
    // Traced for the first case: 200 less 10 % is 180, less 5 % is 171, so the line discount is
    // 29. The document's 10 % takes 17.10 and leaves 153.90. VAT of 18 % is 27.702 on the line and
    // 27.70 in the total of 181.60, and the discounts shown add up to 46.10.
    TotalsInput d10;
    d10.d1 = 10;
    TotalsInput twoDiscounts;
    twoDiscounts.d1 = 5;
    twoDiscounts.d2 = 2;
    // The payment is taken off what the sale adds: 50 + 181.60 - 100 = 131.60, shown with a B.
    TotalsInput paidInCash;
    paidInCash.d1 = 10;
    paidInCash.bakiye = 50;
    paidInCash.nakit = 100;
    // A return turns both signs round: 50 - 181.60 + 100 = -31.60, shown without the minus and
    // with an A.
    TotalsInput returned = paidInCash;
    returned.kind = TFaturaType::ftSatisIade;
    TotalsInput order = paidInCash;
    order.kind = TFaturaType::ftAlinanSiparis;
    const Case cases[] = {
        {"100 x 2, discounts 10 and 5, 10 on the document, VAT 18",
         {line(100, 2, 18, 0, 10, 5)},
         d10,
         29,
         0,
         27.702,
         "17.10",
         "0.00",
         27.70,
         0,
         181.60,
         "46.10",
         "153.90",
         "181.60B"},
        {"VAT on the net and the ÖTV",
         {line(100, 1, 20, 10)},
         {},
         0,
         10,
         22,
         "0.00",
         "0.00",
         22,
         10,
         132,
         "0.00",
         "100.00",
         "132.00B"},
        {"two VAT rates, ÖTV and both document discounts",
         {line(50, 3, 20), line(19.99, 7, 10, 5, 12.5)},
         twoDiscounts,
         0,
         0,
         27.93,
         "13.62",
         "5.18",
         39.90,
         5.70,
         299.24,
         "36.29",
         "253.64",
         "299.24B"},
        {"balance 50 and 100 paid in cash",
         {line(100, 2, 18, 0, 10, 5)},
         paidInCash,
         29,
         0,
         27.702,
         "17.10",
         "0.00",
         27.70,
         0,
         181.60,
         "46.10",
         "153.90",
         "131.60B"},
        {"a return lowers it",
         {line(100, 2, 18, 0, 10, 5)},
         returned,
         29,
         0,
         27.702,
         "17.10",
         "0.00",
         27.70,
         0,
         181.60,
         "46.10",
         "153.90",
         "31.60A"},
        {"an order raises it",
         {line(100, 2, 18, 0, 10, 5)},
         order,
         29,
         0,
         27.702,
         "17.10",
         "0.00",
         27.70,
         0,
         181.60,
         "46.10",
         "153.90",
         "131.60B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ToplamHesapla() writes the amounts into the lines it is given, so it gets a copy of the
        // case's list.
        QList<TFaturaSatirObject> lines = c.lines;
        const Totals t = ToplamHesapla(lines, c.in, true);
        EXPECT_NEAR(lines[0].IskT, c.iskT0, 1e-9);
        EXPECT_NEAR(lines[0].OTVT, c.otvt0, 1e-9);
        EXPECT_NEAR(lines[0].KDVT, c.kdvt0, 1e-9);
        EXPECT_EQ(t.iskt1, QLatin1String(c.iskt1));
        EXPECT_EQ(t.iskt2, QLatin1String(c.iskt2));
        EXPECT_NEAR(t.FKDVTutari, c.kdv, 1e-9);
        EXPECT_NEAR(t.FOTVTutari, c.otv, 1e-9);
        EXPECT_NEAR(t.FFaturaTutari, c.total, 1e-9);
        EXPECT_EQ(t.iskonto, QLatin1String(c.iskonto));
        EXPECT_EQ(t.araToplam, QLatin1String(c.araToplam));
        EXPECT_EQ(t.sonBakiye, QLatin1String(c.sonBakiye));
        // No discount limit is set in these inputs, so the check gives no verdict even though it
        // is asked for.
        EXPECT_FALSE(t.cokIskonto.has_value());
    }
}

TEST(DocumentTotals, TheSecondLineOfTwoRatesAndTheCounts)
{
    QList<TFaturaSatirObject> lines = {line(50, 3, 20), line(19.99, 7, 10, 5, 12.5)};
    // Pieces are the quantities, 3 + 7 = 10, and readings are 1 + 4 = 5, which gives
    // "P:10.00,O:5".
    lines[1].OkumaSayisi = 4;
    TotalsInput in;
    in.d1 = 5;
    in.d2 = 2;
    const Totals t = ToplamHesapla(lines, in, false);
    EXPECT_NEAR(lines[1].IskT, 17.49125, 1e-9);
    // 139.93 less 12.5 % is 122.43875; 5 % and 2 % off leave 113.99047625. The ÖTV of 5 % is
    // 5.6995238..., kept to 6 decimals on the line. VAT is 10 % of net and ÖTV together, 11.969.
    // The tight tolerance is there to catch a missing rounding.
    EXPECT_NEAR(lines[1].OTVT, 5.699524, 1e-12);
    EXPECT_NEAR(lines[1].KDVT, 11.969, 1e-12);
    // The gross before discounts and taxes: 150 + 139.93.
    EXPECT_NEAR(t.FGenelToplam, 289.93, 1e-9);
    EXPECT_EQ(t.toplam, QStringLiteral("289.93"));
    EXPECT_EQ(t.parcaSayisi, QStringLiteral("P:10.00,O:5"));
    EXPECT_NEAR(t.FSonBakiye, 299.24, 1e-9);
}

TEST(DocumentTotals, DiscountAmountsGiveTheirPercents)
{
    struct Case {
        const char* iskt1;
        const char* iskt2;
        const char* isky1;
        const char* isky2;
        const char* shownIskt1;
        const char* shownIskt2;
    };
    // On a net of 200.
    const Case cases[] = {
        {"50", "0", "25.00", "0", "50", "0"},       {"300", "0", "100.00", "0", "300", "0"},
        {"300", "20", "100.00", "0", "300", "0"},   {"150", "80", "75.00", "100.00", "150", "50.00"},
        {"33.33", "0", "16.67", "0", "33.33", "0"},
    };
    // The first percent is capped at 100, though the typed 300 stays in its box. The second is
    // taken on what the first leaves: after 300 nothing is left, so 20 becomes 0; after 150 there
    // are 50 left, so 80 becomes 100 % and its box is corrected to 50.00.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iskt1 << " and " << c.iskt2);
        DiscountFields f{QStringLiteral("0"), QStringLiteral("0"), QString::fromLatin1(c.iskt1),
                         QString::fromLatin1(c.iskt2)};
        OnIskTutarChange(f, 200, 0);
        EXPECT_EQ(f.isky1, QLatin1String(c.isky1));
        EXPECT_EQ(f.isky2, QLatin1String(c.isky2));
        EXPECT_EQ(f.iskt1, QLatin1String(c.shownIskt1));
        EXPECT_EQ(f.iskt2, QLatin1String(c.shownIskt2));
    }
    // The shown percent is what the totals use: 16.67 % of 200 is 33.34.
    QList<TFaturaSatirObject> lines = {line(200, 1, 0)};
    TotalsInput in;
    in.d1 = 16.67;
    EXPECT_EQ(ToplamHesapla(lines, in, true).iskt1, QStringLiteral("33.34"));
}

TEST(DocumentTotals, TooMuchDiscountIsFlaggedAndCleared)
{
    // flag has three states: true is over the limit, false is checked and within it, so an earlier
    // warning can be cleared, and no value means nothing was checked.
    struct Case {
        double d1;
        std::optional<bool> flag;
    };
    TotalsInput in;
    in.maxIskonto = 10;
    // The limit itself is still allowed: 10 gives false and 15 gives true.
    for (const Case& c : {Case{15, true}, Case{10, false}, Case{0, false}}) {
        SCOPED_TRACE(c.d1);
        QList<TFaturaSatirObject> lines = {line(100, 2, 18)};
        in.d1 = c.d1;
        EXPECT_EQ(ToplamHesapla(lines, in, true).cokIskonto, c.flag);
        // With the last argument false the limit isn't looked at, not even at 15 %.
        EXPECT_FALSE(ToplamHesapla(lines, in, false).cokIskonto.has_value());
    }
    QList<TFaturaSatirObject> none;
    // A document without lines gets no verdict.
    EXPECT_FALSE(ToplamHesapla(none, in, true).cokIskonto.has_value());
}

TEST(DocumentTotals, CardStepsSwitchPricesAndSpreadTheCommission)
{
    // refreshed says that a card step ran, not that a price changed: a commission with no card
    // amount leaves 500 and 500 and still reports true.
    struct Case {
        const char* name;
        TFaturaType kind;
        bool kkSwitch;
        int kkGroup;
        double kkKomisyon;
        double krediKart;
        double priceOfCardLine;
        double priceOfLineWithoutCardPrice;
        bool refreshed;
    };
    // Lines: 500 with a card price of 550; 500 with none (loaded, or from the
    // advanced dialog). Entry total with VAT 0: 1000.
    const Case cases[] = {
        {"10 kuruş by card keeps the prices", TFaturaType::ftSatis, true, 2, 0, 0.10, 500, 500, true},
        {"0.104 is 10 kuruş", TFaturaType::ftSatis, true, 2, 0, 0.104, 500, 500, true},
        {"11 kuruş takes card prices", TFaturaType::ftSatis, true, 2, 0, 0.11, 550, 500, true},
        {"switch off", TFaturaType::ftSatis, false, 2, 0, 500, 500, 500, false},
        {"price group 5 is no card group", TFaturaType::ftSatis, true, 5, 0, 500, 500, 500, false},
        {"not an outgoing sale", TFaturaType::ftAlinanSiparis, true, 2, 0, 500, 500, 500, false},
        {"2 % of 500 on 1000 raises every price by 1 %", TFaturaType::ftSatis, false, 1, 2, 500, 505, 505, true},
        {"with card prices, on top of them", TFaturaType::ftStokCikis, true, 1, 2, 500, 555.5, 505, true},
        {"no commission on a waybill", TFaturaType::ftSatisIrsaliye, false, 1, 2, 500, 500, 500, false},
        {"no card amount, no rise", TFaturaType::ftSatis, false, 1, 2, 0, 500, 500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<TFaturaSatirObject> lines = {line(500, 1, 0), line(500, 1, 0)};
        // Only this line gets a card price; the other falls back on its entry price when the
        // switch takes effect.
        lines[0].KKFiyat = 550;
        TotalsInput in;
        in.kind = c.kind;
        in.kkFiyatDegistir = c.kkSwitch;
        in.kkFiyatGrubu = c.kkGroup;
        in.kkKomisyon = c.kkKomisyon;
        in.krediKart = c.krediKart;
        const Totals t = ToplamHesapla(lines, in, true);
        EXPECT_NEAR(lines[0].Fiyati, c.priceOfCardLine, 1e-9);
        EXPECT_NEAR(lines[1].Fiyati, c.priceOfLineWithoutCardPrice, 1e-9);
        EXPECT_EQ(t.pricesRefreshed, c.refreshed);
        // With no VAT and no discount the total is the plain sum of the prices, so this shows that
        // it is taken after the card steps.
        EXPECT_NEAR(t.FFaturaTutari, c.priceOfCardLine + c.priceOfLineWithoutCardPrice, 1e-9);
        // The entry price stays, so clearing the card amount goes back to it.
        EXPECT_EQ(lines[0].OrgFiyat, 500);
    }
}

TEST(DocumentTotals, PricesAboveTenMillionAreTakenForMistakes)
{
    QList<TFaturaSatirObject> lines = {line(5, 1, 0), line(3e7, 1, 0)};
    // Only the current price is out of range here, so it goes back to the entry price of 5. On the
    // second line the entry price is wrong too, so there is nothing to go back to and all its
    // prices become 0, even the card price of 9.
    lines[0].Fiyati = 2e7;
    lines[1].KKFiyat = 9;
    const Totals t = ToplamHesapla(lines, {}, false);
    EXPECT_EQ(lines[0].Fiyati, 5);
    EXPECT_EQ(lines[1].Fiyati, 0);
    EXPECT_EQ(lines[1].OrgFiyat, 0);
    EXPECT_EQ(lines[1].KKFiyat, 0);
    EXPECT_NEAR(t.FFaturaTutari, 5, 1e-9);
}

// The panel's lines add up as they read: "Toplam" less "İskonto" is "Ara
// Toplam", and "Ara Toplam", "KDV" and "ÖTV" make the stored total. The
// lines' gross rounded on its own read 2,967.20 and 4,765.29 beside nets of
// 2,967.21 and 4,494.82.
TEST(DocumentTotals, ThePanelAddsUpAsShown)
{
    struct Case {
        const char* name;
        QList<TFaturaSatirObject> lines;
        QStringList panel; // Toplam, İskonto, Ara Toplam, KDV, Genel Toplam
    };
    // The figures work back from the rounded total. In the first case 2967.204 + 29.67204 =
    // 2996.87604 is shown as 2,996.88; less 29.67 of VAT that leaves 2,967.21, not the 2,967.20 of
    // the gross alone. In the second, 4,820.13 - 325.31 = 4,494.82, and adding the 270.46 gives
    // 4,765.28.
    const Case cases[] = {
        {"gross 2,967.204 at 1 % VAT", {line(2967.204, 1, 1)}, {"2,967.21", "0.00", "2,967.21", "29.67", "2,996.88"}},
        {"gross 4,765.29 less a line discount shown as 270.46",
         {line(1379.74, 1, 1), line(3385.55, 1, 10, 0, 7.98877)},
         {"4,765.28", "270.46", "4,494.82", "325.31", "4,820.13"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<TFaturaSatirObject> lines = c.lines;
        const Totals t = ToplamHesapla(lines, TotalsInput(), true);
        EXPECT_EQ((QStringList{t.toplam, t.iskonto, t.araToplam, t.kdv, t.genelToplam}), c.panel);
        // Whole kuruş from the shown text, so the sums below compare exactly, without
        // floating-point remainders.
        const auto kurus = [](const QString& shown) { return std::llround(SafeStrToFloat(shown) * 100); };
        EXPECT_EQ(kurus(t.toplam) - kurus(t.iskonto), kurus(t.araToplam));
        EXPECT_EQ(kurus(t.araToplam) + kurus(t.kdv) + kurus(t.otv), kurus(t.genelToplam));
        // Ties the text on the panel to the number that is stored.
        EXPECT_EQ(kurus(t.genelToplam), std::llround(t.FFaturaTutari * 100));
    }
}
