// The new stock card's texts and the stock of a card per warehouse.

#include "PickerFixture.h"

#include "client/core/texts/ConvertError.h"
#include "client/documents/DepoDagilimLogic.h"
#include "client/documents/YeniStokLogic.h"

#include <gtest/gtest.h>

using namespace vl::client;

// Converts typed texts into a card and reads back its fields: first with nothing filled in, then
// with a full set, then with numbers that must be refused.
TEST(YeniStokLogic, TheCardOfTheTypedTexts)
{
    // Nothing is typed here, so the unit "Ad" and the VAT of 18 are presets, while codes and price
    // start out empty or zero.
    const TStokKart presets = YeniStokLogic::kart(YeniStokTexts());
    EXPECT_EQ(presets.FBirimAdi, QStringLiteral("Ad"));
    EXPECT_EQ(presets.FKDV, 18);
    EXPECT_DOUBLE_EQ(presets.FSatisFiyati, 0);
    EXPECT_TRUE(presets.FStokKodu.isEmpty());
    EXPECT_TRUE(presets.FKod5.isEmpty());
    EXPECT_FALSE(presets.FKDVDahil);

    YeniStokTexts typed;
    typed.stokKodu = QStringLiteral("Y-1");
    typed.cinsi = QStringLiteral("Ayran 200 ml");
    // A VAT of blanks alone counts as 0: it neither falls back to the preset 18 nor throws.
    typed.kdv = QStringLiteral("  ");
    typed.kdvDahil = true;
    typed.fiyati = QStringLiteral("12.5");
    typed.grupAdi = QStringLiteral("SÜT");
    typed.altGrupAdi = QStringLiteral("AYRAN");
    typed.ozelKod = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                     QStringLiteral("e")};
    const TStokKart card = YeniStokLogic::kart(typed);
    EXPECT_EQ(card.FKDV, 0);
    EXPECT_DOUBLE_EQ(card.FSatisFiyati, 12.5);
    EXPECT_TRUE(card.FKDVDahil);
    EXPECT_EQ(card.FGrup, QStringLiteral("SÜT"));
    EXPECT_EQ(card.FAltGrup, QStringLiteral("AYRAN"));
    // Joining the first and the fifth code checks both ends of the list at once: "a" and "e" in
    // their own places give "ae".
    EXPECT_EQ(card.FKod1 + card.FKod5, QStringLiteral("ae"));
    // Doubles: the cents of large prices survive.
    typed.fiyati = QStringLiteral("200000.01");
    // A float would fail here, as the nearest one to 200000.01 is 200000.015625.
    EXPECT_DOUBLE_EQ(YeniStokLogic::kart(typed).FSatisFiyati, 200000.01);

    // A ',' typed for the decimal point.
    typed.fiyati = QStringLiteral("12,5");
    EXPECT_DOUBLE_EQ(YeniStokLogic::kart(typed).FSatisFiyati, 12.5);

    // Each pair spoils one text and keeps the other valid, so the throw has a single cause: a
    // letter or a fraction in the VAT, a VAT beyond 32 bits, a second comma, or no number in the
    // price.
    for (const auto& [kdv, fiyati] : {std::pair{"8a", "1"}, std::pair{"8,5", "1"}, std::pair{"99999999999", "1"},
                                      std::pair{"8", "12,5,3"}, std::pair{"8", "abc"}}) {
        SCOPED_TRACE(std::string(kdv) + " / " + fiyati);
        typed.kdv = QString::fromLatin1(kdv);
        typed.fiyati = QString::fromLatin1(fiyati);
        EXPECT_THROW(YeniStokLogic::kart(typed), ConvertError);
    }
}

TEST(DepoDagilimLogic, EveryWarehouseWithMovementsOfTheCard)
{
    vl::test::PickerHome fixture;
    const DepoDagilimLogic spread(fixture.dm(), 10);
    EXPECT_EQ(spread.stokKodu(), QStringLiteral("SU-001"));
    EXPECT_EQ(spread.cinsi(), QStringLiteral("Su 0.5 L"));
    // Stops the test on a wrong count, because at(0) and at(1) below must not reach past the end.
    ASSERT_EQ(spread.rows().size(), 2);
    EXPECT_EQ(spread.rows().at(0).kod, QStringLiteral("ARAC"));
    EXPECT_EQ(spread.rows().at(0).aciklama, QStringLiteral("Araç Deposu"));
    EXPECT_DOUBLE_EQ(spread.rows().at(0).miktar, 50);
    EXPECT_EQ(spread.rows().at(1).kod, QStringLiteral("D1"));
    EXPECT_DOUBLE_EQ(spread.rows().at(1).miktar, 7);
    EXPECT_EQ(DepoDagilimLogic::miktarText(1234.5), QStringLiteral("1,234.50"));
    // A key without movements gives an empty list and no exception.
    EXPECT_TRUE(DepoDagilimLogic(fixture.dm(), 50).rows().isEmpty());
}
