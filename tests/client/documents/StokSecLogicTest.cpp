// The stock search picker: which units a text or the all-stocks search
// lists, their price for the document (currency rate, VAT taken out, VAT
// shown, protocol), their stock in the unit, and the choice handed back.

#include "PickerFixture.h"

#include "client/core/db/TvlDM.h"
#include "client/core/pricing/PriceGroupError.h"
#include "client/documents/StokSecLogic.h"

#include <gtest/gtest.h>

using namespace vl::client;
using vl::test::PickerHome;

namespace {

// Checks StokSecLogic by building it with a StockPricing, calling SearchStock() and looking at the
// rows. A text limits the search, while std::nullopt asks for all stocks. Results are looked up by
// unit key through rowOf(), which returns a pointer into the list it was given, so that list has
// to outlive the pointer; nullptr means the unit is not listed. choose() works on the rows of the
// last search, so a search has to come first.
const StokSecRow* rowOf(const QList<StokSecRow>& rows, int unit)
{
    for (const StokSecRow& row : rows) {
        if (row.birimID == unit)
            return &row;
    }
    return nullptr;
}

// Keeps order and duplicates, so comparing with an expected list also catches a wrong order or a
// unit listed twice.
QList<int> unitsOf(const QList<StokSecRow>& rows)
{
    QList<int> units;
    for (const StokSecRow& row : rows)
        units.append(row.birimID);
    return units;
}

} // namespace

TEST(StokSecLogic, ATextSearchesCodeAndName)
{
    PickerHome fixture;
    StokSecLogic logic(fixture.dm(), StockPricing());
    struct Case {
        const char* text;
        QList<int> units;
    };
    // "SU-" is found through the stock code and brings both units of stock 10. The two spellings
    // of Çay must give the same unit.
    const Case cases[] = {
        {"SU-", {100, 101}},
        {"çay", {200}},
        {"Çay", {200}},
        {"İthal", {300}},
        // A card made on the device has no server key yet: never found by text.
        {"YENI", {}},
        // Hostile texts are bound, never SQL.
        {"'; DROP TABLE TBLSTOKLAR; --", {}},
        {"%' OR '1'='1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(unitsOf(logic.SearchStock(QString::fromUtf8(c.text))), c.units);
    }
    // Counted after the loop: all six cards are still there, so none of the texts ran as a
    // statement.
    EXPECT_EQ(fixture.home().count(QStringLiteral("SELECT COUNT(*) FROM TBLSTOKLAR")), 6);
}

TEST(StokSecLogic, AllStocksListEveryUnitOnceByNameAndTheDepotModeOnlyWhatTheWarehouseMoved)
{
    PickerHome fixture;
    StokSecLogic logic(fixture.dm(), StockPricing());
    EXPECT_EQ(unitsOf(logic.SearchStock(std::nullopt)).size(), 7);
    // The all-stocks search also lists the unit whose key is -1.
    EXPECT_NE(rowOf(logic.rows(), -1), nullptr);

    // A second unit named ADET of stock 10 shows as one row.
    fixture.home().insert(QStringLiteral("TBLBIRIMLEREX"),
                          {{QStringLiteral("KARTNO"), 102},
                           {QStringLiteral("STOKID"), 10},
                           {QStringLiteral("BIRIMADI"), QStringLiteral("ADET")}});
    // Unit 102 has the same stock and unit name as an existing row, so SU- still gives two rows.
    // Only the number is checked, not which of the two keys is kept.
    EXPECT_EQ(unitsOf(logic.SearchStock(QStringLiteral("SU-"))).size(), 2);

    fixture.setUser([](TActiveUser& u) {
        u.FDepoStok = true;
        u.FDepo = 1;
    });
    StokSecLogic depot(fixture.dm(), StockPricing());
    const QList<StokSecRow> rows = depot.SearchStock(std::nullopt);
    EXPECT_EQ(rows.size(), 3);
    // Counted 10, sold 3 pieces: 7 pieces, 7/12 boxes; the count is not added twice.
    EXPECT_NEAR(rowOf(rows, 101)->depo, 7.0 / 12, 1e-9);
    EXPECT_NEAR(rowOf(rows, 200)->depo, 5, 1e-9);
    // The text rounds to two decimals, 7 / 12 = 0.58, while the depo field above keeps the full
    // value.
    EXPECT_EQ(rowOf(rows, 101)->detailText, QStringLiteral(" Çrp: 12.00 Dp: 0.58 KOLI"));
}

TEST(StokSecLogic, RowPricesFollowTheDocument)
{
    PickerHome fixture;
    struct Case {
        const char* name;
        TFaturaType kind;
        int group;
        bool kdvDahil;
        bool ekranFiyat;
        int protokol;
        double kur;
        int unit;
        double price;
        const char* text;
    };
    // Unit 200 is stored with VAT: 118 / 1.18 = 100. It shows 118 only when both the document and
    // the setting include VAT. Unit 300 is priced in USD: 2 * 30 = 60 on a sale, 3 * 30 = 90 in
    // group 2 and 1.5 * 29 = 43.5 on the purchase side. In a USD document at 30 the 60 TL become 2
    // again.
    const Case cases[] = {
        {"net list price", TFaturaType::ftSatis, 1, false, false, -1, 1, 100, 10, "10.00 TL"},
        {"stored with VAT 18", TFaturaType::ftSatis, 1, false, false, -1, 1, 200, 100, "100.00 TL"},
        {"shown with VAT", TFaturaType::ftSatis, 1, true, true, -1, 1, 200, 118, "118.00 TL"},
        {"VAT shown but not on the document", TFaturaType::ftSatis, 1, false, true, -1, 1, 200, 100, "100.00 TL"},
        {"list in USD at 30", TFaturaType::ftSatis, 1, false, false, -1, 1, 300, 60, "60.00 TL"},
        {"group 2 in USD", TFaturaType::ftSatis, 2, false, false, -1, 1, 300, 90, "90.00 TL"},
        {"purchase side in USD at 29", TFaturaType::ftAlis, 1, false, false, -1, 1, 300, 43.5, "43.50 TL"},
        {"purchase return is purchase", TFaturaType::ftAlisIade, 1, false, false, -1, 1, 100, 7, "7.00 TL"},
        {"document in USD", TFaturaType::ftSatis, 1, false, false, -1, 30, 300, 2, "2.00 USD"},
        {"fixed protocol price less 10 % and the unit's 5 %", TFaturaType::ftSatis, 1, false, false, 1, 1, 100,
         8.5 * 0.9 * 0.95, "7.27 TL"},
        {"protocol at list 2, VAT out, less 5 %", TFaturaType::ftSatis, 1, false, false, 1, 1, 200, 50 * 0.95,
         "47.50 TL"},
        {"VAT-included protocol", TFaturaType::ftSatis, 1, false, false, 2, 1, 200, 100, "100.00 TL"},
        {"protocol without a rule for the stock", TFaturaType::ftSatis, 1, false, false, 1, 1, 300, 60, "60.00 TL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written for both values, so that a case does not inherit the setting of the one before
        // it. It has to be in place before the search.
        fixture.setSetting(QStringLiteral("EKRANFIYAT"), c.ekranFiyat ? QStringLiteral("1") : QStringLiteral("0"));
        StockPricing pricing;
        pricing.FaturaType = c.kind;
        pricing.FiyatGrubu = c.group;
        pricing.KDVDahil = c.kdvDahil;
        pricing.ProtokolID = c.protokol;
        pricing.FKur = c.kur;
        pricing.FDovizName = c.kur == 1 ? QStringLiteral("TL") : QStringLiteral("USD");
        StokSecLogic logic(fixture.dm(), pricing);
        const StokSecRow* row = rowOf(logic.SearchStock(std::nullopt), c.unit);
        ASSERT_NE(row, nullptr);
        // The number stays unrounded and only the text is cut to two decimals: 7.2675 beside "7.27
        // TL".
        EXPECT_NEAR(row->fiyati, c.price, 1e-9);
        EXPECT_EQ(row->fiyatText, QString::fromLatin1(c.text));
    }
}

TEST(StokSecLogic, AGroupOutsideOneToFourIsRefusedBeforeAnySql)
{
    PickerHome fixture;
    StockPricing pricing;
    pricing.FiyatGrubu = 5;
    // Building the picker with group 5 is still accepted; the exception comes from the search.
    StokSecLogic logic(fixture.dm(), pricing);
    EXPECT_THROW(logic.SearchStock(std::nullopt), PriceGroupError);
}

TEST(StokSecLogic, TheChoiceIsTheRowsStockAndUnitOrMinusOne)
{
    PickerHome fixture;
    StokSecLogic logic(fixture.dm(), StockPricing());
    logic.SearchStock(QStringLiteral("Çay"));
    // -1 stands for no row, and both keys then read -1 even though the search found something.
    logic.choose(-1);
    EXPECT_EQ(logic.StokKartNo(), -1);
    EXPECT_EQ(logic.BirimKartNo(), -1);
    // 0 is the row's position in the last result, not a key; that row is stock 20 with unit 200.
    logic.choose(0);
    EXPECT_EQ(logic.StokKartNo(), 20);
    EXPECT_EQ(logic.BirimKartNo(), 200);
}
