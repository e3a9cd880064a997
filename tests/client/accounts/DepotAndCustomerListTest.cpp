// The vehicle depot stock and the customer list on real client databases:
// the picker fixture's stock with a few more movements, and the customer
// fixture.

#include "CustomerWorld.h"
#include "PickerFixture.h"

#include "client/accounts/AracDepoLogic.h"
#include "client/accounts/MusteriListLogic.h"
#include "client/accounts/ReportSql.h"
#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"

#include <gtest/gtest.h>

using namespace vl::client;

namespace {

// The picker fixture's counts and sale (stock 10: 7 in warehouse 1 and 50
// in warehouse 2; stock 20: 5 in warehouse 1), plus stock 30 at +5 in
// warehouse 1 and -5 in warehouse 2, and stock 40 counted 0.
class Depot : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& home = fixture.home();
        // The fixture's first unit of each card is its main unit.
        fixture.dm().ExecQ(QStringLiteral("UPDATE TBLSTOKLAR SET ANABIRIM = KARTNO * 10 WHERE KARTNO > 0"), false);
        // Stock 30 cancels out over all warehouses but has 5 in warehouse 1, while stock 40 has
        // nothing anywhere. The tests expect 30 to stay in the list even with a sum of 0, and 40
        // to be absent.
        home.insert(QStringLiteral("TBLDEPOENVANTER"), {{"DEPOID", 1}, {"STOKID", 30}, {"ENVANTER", 5}});
        home.insert(QStringLiteral("TBLDEPOENVANTER"), {{"DEPOID", 2}, {"STOKID", 30}, {"ENVANTER", -5}});
        home.insert(QStringLiteral("TBLDEPOENVANTER"), {{"DEPOID", 1}, {"STOKID", 40}, {"ENVANTER", 0}});
        fixture.setUser([](TActiveUser& u) {
            u.FStokSirala = 1;
            u.FFiyatGrubu = 1;
        });
    }

    vl::test::PickerHome fixture;
};

// keys and depo run in parallel, in the order the rows must come; toplam is the text of the sum of
// depo.
struct DepotCase {
    const char* name;
    bool depoStok;
    int sorguField;
    std::optional<QString> filter;
    QList<int> keys;
    QList<double> depo;
    const char* toplam;
};

TEST_F(Depot, ListsItemsOnHandWithTheirQuantities)
{
    // With depoStok false, both warehouses add up: stock 10 gives 7 + 50 = 57, and the total is 5
    // + 0 + 57 = 62. With it true, only warehouse 1 counts: 5 + 5 + 7 = 17. sorguField chooses
    // whether the filter searches the name (0) or the code (1). The filter with a quote must be
    // searched as plain text; if it became part of the SQL condition, it could match every row
    // instead of none.
    const DepotCase cases[] = {
        // By name in Turkish order: Çay, Kahve, Su.
        {"every warehouse: +5 and -5 make 0", false, 0, std::nullopt, {20, 30, 10}, {5, 0, 57}, "Toplam: 62.00"},
        {"the salesperson's warehouse", true, 0, std::nullopt, {20, 30, 10}, {5, 5, 7}, "Toplam: 17.00"},
        {"name contains", false, 0, QStringLiteral("Su 0"), {10}, {57}, "Toplam: 57.00"},
        {"code contains", false, 1, QStringLiteral("CAY"), {20}, {5}, "Toplam: 5.00"},
        {"a name with a quote", false, 0, QStringLiteral("x' OR 1=1 --"), {}, {}, "Toplam: 0.00"},
    };
    for (const DepotCase& c : cases) {
        SCOPED_TRACE(c.name);
        // FDepo is 1 in every case, so the first two cases differ only in the FDepoStok flag.
        fixture.setUser([&](TActiveUser& u) {
            u.FDepoStok = c.depoStok;
            u.FDepo = 1;
            u.FSorguField = c.sorguField;
        });
        // Made after the user is changed, so the case's settings are in place whenever the logic
        // reads them.
        AracDepoLogic logic(fixture.dm());
        QList<int> keys;
        QList<double> depo;
        for (const AracDepoRow& row : logic.ListDepotStock(c.filter)) {
            keys.append(row.kartNo);
            depo.append(row.depo);
        }
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(depo, c.depo);
        EXPECT_EQ(logic.toplamText(), QString::fromUtf8(c.toplam));
    }
}

TEST_F(Depot, NetPriceShownWithOrWithoutVat)
{
    // Su has a net list price of 10, shown as 10 x 1.18 = 11.80 with VAT. Çay's list price already
    // holds VAT, so it is the net text that must be worked out: 118 / 1.18 = 100.
    for (const bool withVat : {false, true}) {
        SCOPED_TRACE(withVat);
        fixture.setUser([&](TActiveUser& u) { u.FKDVDahilFiyat = withVat; });
        AracDepoLogic logic(fixture.dm());
        const QList<AracDepoRow> rows = logic.ListDepotStock(std::nullopt);
        // Stops the test here on a wrong count, because the checks below index up to rows[2].
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows[2].cinsi, QStringLiteral("Su 0.5 L"));
        EXPECT_EQ(rows[2].stokKodu, QStringLiteral("SU-001"));
        EXPECT_EQ(rows[2].fiyatText, withVat ? QStringLiteral("11.80 TL") : QStringLiteral("10.00 TL"));
        EXPECT_EQ(rows[2].detailText, QStringLiteral(" Çrp: 1.00 Dp: 57.00 ADET"));
        // Çay's list price includes VAT: 118 is 100 net.
        EXPECT_EQ(rows[0].fiyatText, withVat ? QStringLiteral("118.00 TL") : QStringLiteral("100.00 TL"));
    }
}

// The print query hands its values over under general report column names: ACIKLAMA carries the
// item name, BELGENO the stock code and GIREN the quantity on hand. Kahve is printed with 0, as in
// the list over every warehouse, and the prices are the net ones.
TEST_F(Depot, PrintQueryListsTheItemsOnHandByName)
{
    AracDepoLogic logic(fixture.dm());
    Query q;
    fixture.dm().openQ(logic.PrintSQL(), &q);
    QStringList lines;
    for (; !q.eof(); q.next())
        lines.append(QStringLiteral("%1|%2|%3|%4|%5|%6")
                         .arg(q.asString("ACIKLAMA"), q.asString("BELGENO"), q.asString("TARIH"), q.asString("GIREN"),
                              q.asString("BIRIMADI"), q.asString("FIYATI")));
    EXPECT_EQ(lines,
              QStringList({QStringLiteral("Çay 1 kg|CAY-100|15.06.2024|5|PAKET|100"),
                           QStringLiteral("Kahve İthal|KAHVE-7|15.06.2024|0|ADET|2"),
                           QStringLiteral("Su 0.5 L|SU-001|15.06.2024|57|ADET|10")}));
    EXPECT_EQ(QString::fromUtf8(AracDepoLogic::kPrintTitle), QStringLiteral("ARAÇ DEPOSU"));
}

// Keeps the order of the rows, so comparing the result checks the sorting as well as the
// selection.
QList<int> kartNos(const QList<CariSecRow>& rows)
{
    QList<int> out;
    for (const CariSecRow& row : rows)
        out.append(row.kartNo);
    return out;
}

struct ListCase {
    const char* name;
    bool bolge;
    bool gun;
    QDate today;
    std::optional<QString> filter;
    QList<int> expected;
};

TEST(CustomerList, NameRegionAndRouteDay)
{
    // Customer 4 is blocked and so is missing from every expected list, also from Monday's route,
    // where it has a row. Customer 6 belongs to region 2 and drops out once the region is asked
    // for. Customer 5 is the only one with a Sunday route row, so moving the clock back one day
    // swaps 1, 2, 3 for 5.
    const ListCase cases[] = {
        {"'ali' without region, by name", false, false, QDate(2024, 6, 3), QStringLiteral("ali"), {1}},
        {"all without region", false, false, QDate(2024, 6, 3), std::nullopt, {1, 2, 3, 5, 6}},
        {"region", true, false, QDate(2024, 6, 3), std::nullopt, {1, 2, 3, 5}},
        {"region and route day on a Sunday", true, true, QDate(2024, 6, 2), std::nullopt, {5}},
        {"region and route day on a Monday", true, true, QDate(2024, 6, 3), std::nullopt, {1, 2, 3}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, since the day of the clock is given only at construction.
        vl::test::CustomerWorld world(c.today);
        world.setUser([&](TActiveUser& u) {
            u.FBolgeCariler = c.bolge;
            u.FRootGunu = c.gun;
        });
        MusteriListLogic logic(world.dm());
        EXPECT_EQ(kartNos(logic.ListCustomers(c.filter)), c.expected);
    }
}

TEST(CustomerList, MovementsTextsSumAndListTheCustomersRows)
{
    vl::test::CustomerWorld world;
    // Together with the 118 the world starts with, this makes 200 in sales for customer 1. The 999
    // below belongs to customer 2 and must show up in neither the sums nor the rows.
    world.addDocument(QStringLiteral("TBLSATFATBASLIK"), 2, 1, 82, QStringLiteral("2024-06-01 10:00"));
    world.addDocument(QStringLiteral("TBLCARIGIRIS"), 1, 1, 50, QStringLiteral("2024-06-02 11:00"));
    world.addDocument(QStringLiteral("TBLSATFATBASLIK"), 3, 2, 999, QStringLiteral("2024-06-02 11:00"));
    const ReportViewRequest texts = ReportSql::hesapHareketleri(1);
    EXPECT_EQ(texts.title, QStringLiteral("Hesap Hareketleri"));
    Query summary;
    // The test adds its own ORDER BY to get a fixed row order to compare, so the composed text
    // must still accept one at its end.
    world.dm().openQ(texts.ozetSql + QStringLiteral(" ORDER BY BASLIK"), &summary);
    QStringList sums;
    for (; !summary.eof(); summary.next())
        sums.append(summary.asString("BASLIK") + "=" + summary.asString("TUTAR"));
    EXPECT_EQ(sums, QStringList({QStringLiteral("SAT.FAT=200"), QStringLiteral("TAHSİLAT=50")}));
    Query detail;
    world.dm().openQ(texts.detaySql + QStringLiteral(" ORDER BY TARIH"), &detail);
    QStringList rows;
    for (; !detail.eof(); detail.next())
        rows.append(detail.asString("ACIKLAMA") + "|" + detail.asString("TARIH"));
    // TARIH is the day-first date, two backslashes and the document number. All three days lie in
    // one month, so sorting this text also gives date order.
    EXPECT_EQ(rows,
              QStringList({QStringLiteral("SAT.FAT|01-06-2024\\\\B2"), QStringLiteral("TAHSİLAT|02-06-2024\\\\B1"),
                           QStringLiteral("SAT.FAT|03-06-2024\\\\B1")}));
}

} // namespace
