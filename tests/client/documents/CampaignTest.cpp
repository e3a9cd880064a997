// Campaigns of the customer's protocol: offered when a normal line brings
// the document's quantity of a stock to a threshold, one campaign line per
// bought stock, priced as every road prices a unit.

#include "DocumentWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace vl::client;
using vl::test::DocumentWorld;

class Campaigns : public ::testing::Test {
protected:
    // Scans quantity of the unit with this barcode into the document of customer 10.
    void scan(const char* code, double quantity)
    {
        s->fields.barkod = QString::fromLatin1(code);
        s->fields.miktar = QString::number(quantity);
        s->BarkodAra();
    }

    const TFaturaSatirObject* campaignLine() const
    {
        const TFaturaSatirObject* found = nullptr;
        for (const TFaturaSatirObject& l : s->lines()) {
            if (l.Tip == 1) {
                EXPECT_EQ(found, nullptr) << "a second campaign line";
                found = &l;
            }
        }
        return found;
    }

    DocumentWorld world;
    std::unique_ptr<DocumentSession> s = world.open(TFaturaType::ftSatis, 10);
};

TEST_F(Campaigns, ReachedThresholdsAreOfferedAndChosenAgainReplaceTheLine)
{
    scan("2000000012345", 9);
    EXPECT_TRUE(world.ui.offers.isEmpty());

    scan("2000000012345", 1);
    ASSERT_EQ(world.ui.offers.size(), 1);
    auto offer = world.ui.offers.takeFirst();
    EXPECT_EQ(offer.picker.Miktar, 10);
    EXPECT_EQ(offer.picker.Stok.stokID, 2);
    ASSERT_EQ(offer.picker.rows.size(), 1);
    const KampanyaSecim::Row& row = offer.picker.rows[0];
    EXPECT_EQ(row.id, 31);
    EXPECT_EQ(row.cinsi, QStringLiteral("ELMA"));
    EXPECT_EQ(row.fiat, QStringLiteral("60.00 TL"));
    EXPECT_EQ(row.miktar, QStringLiteral("1.00 ADET"));
    EXPECT_EQ(row.stokKodu, QStringLiteral("ELM-1"));
    EXPECT_EQ(row.iskonto, QStringLiteral("İskonto: 0+0+0+0"));
    EXPECT_EQ(row.opsiyon, QStringLiteral("Opsiyon: 30"));
    offer.onOk(31);
    const TFaturaSatirObject* line = campaignLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->kampanyaStok, 2);
    EXPECT_EQ(line->Miktari, 1);
    // 60 with the card's 20 % VAT included.
    EXPECT_NEAR(line->Fiyati, 50, 1e-9);

    scan("2000000012345", 5);
    ASSERT_EQ(world.ui.offers.size(), 1);
    EXPECT_EQ(world.ui.offers[0].picker.rows.size(), 1);
    world.ui.offers.clear();

    scan("2000000012345", 10);
    ASSERT_EQ(world.ui.offers.size(), 1);
    offer = world.ui.offers.takeFirst();
    ASSERT_EQ(offer.picker.rows.size(), 2);
    EXPECT_EQ(offer.picker.rows[0].miktar, QStringLiteral("2.00 ADET"));
    EXPECT_EQ(offer.picker.rows[1].miktar, QStringLiteral("1.00 ADET"));
    // A list price: KAHVE's third sale price, 5 dollars at 30.
    EXPECT_EQ(offer.picker.rows[1].fiat, QStringLiteral("150.00 TL"));
    offer.onOk(31);
    line = campaignLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Miktari, 2);
    EXPECT_EQ(s->lines().size(), 2);
}

TEST_F(Campaigns, AListPriceCampaignLineAndAFreeOne)
{
    scan("2000000012345", 20);
    ASSERT_EQ(world.ui.offers.size(), 1);
    // Thresholds 10 and 20 are both reached at 20.
    EXPECT_EQ(world.ui.offers[0].picker.rows.size(), 2);
    world.ui.offers.takeFirst().onOk(32);
    const TFaturaSatirObject* line = campaignLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->stokID, 3);
    EXPECT_EQ(line->BirimID, 301);
    EXPECT_NEAR(line->Fiyati, 125, 1e-9);

    auto other = world.open(TFaturaType::ftSatis, 10);
    other->fields.barkod = QStringLiteral("8690000000066");
    other->fields.miktar = QStringLiteral("5");
    other->BarkodAra();
    ASSERT_EQ(world.ui.offers.size(), 1);
    world.ui.offers.takeFirst().onOk(33);
    ASSERT_EQ(other->lines().size(), 2);
    const TFaturaSatirObject& free = other->lines()[1];
    EXPECT_EQ(free.Tip, 1);
    EXPECT_EQ(free.Isk1, 100);
    EXPECT_EQ(free.KDVT, 0);
    EXPECT_NEAR(other->totals().FFaturaTutari, 5, 1e-9);
}

TEST_F(Campaigns, NothingIsOfferedOrAddedWithoutAReachableCampaign)
{
    // A threshold of 0 is never reached.
    scan("8690000000011", 3);
    EXPECT_TRUE(world.ui.offers.isEmpty());
    // No protocol, no campaign.
    auto bakkal = world.open(TFaturaType::ftSatis, 13);
    bakkal->fields.barkod = QStringLiteral("2000000012345");
    bakkal->fields.miktar = QStringLiteral("30");
    bakkal->BarkodAra();
    EXPECT_TRUE(world.ui.offers.isEmpty());

    // "Seç" without a selection, or an unknown campaign, adds nothing.
    scan("2000000012345", 10);
    ASSERT_EQ(world.ui.offers.size(), 1);
    const auto offer = world.ui.offers.takeFirst();
    offer.onOk(0);
    offer.onOk(999);
    EXPECT_EQ(campaignLine(), nullptr);
    EXPECT_EQ(s->lines().size(), 2);
}

} // namespace
