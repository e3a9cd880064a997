// The customer picker, the new customer and the customer card on a real
// client database.

#include "CustomerWorld.h"

#include "client/accounts/CariBilgiLogic.h"
#include "client/accounts/CariSecLogic.h"
#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/texts/SearchText.h"

#include <gtest/gtest.h>

using namespace vl::client;
using vl::test::CustomerWorld;

namespace {

// Reduces the rows to their keys in the order returned, so the comparisons below check the sorting
// as well as the selection.
QList<int> keys(const QList<CariSecRow>& rows)
{
    QList<int> out;
    for (const CariSecRow& row : rows)
        out.append(row.kartNo);
    return out;
}

// One row of the route table: bolge, gun and sira become switches of the active user, today is the
// day of the world, and tumListe is passed to the search.
struct RouteCase {
    const char* name;
    bool bolge;
    bool gun;
    bool sira;
    QDate today;
    bool tumListe;
    QList<int> expected;
};

TEST(CustomerPicker, RegionRouteDayAndRouteOrderChooseTheCustomers)
{
    // The weekday picks the route, so the dates must really fall on these days: 3 June 2024 is a
    // Monday, 2 June a Sunday.
    const QDate monday(2024, 6, 3);
    const QDate sunday(2024, 6, 2);
    // The rows build on each other. The region drops customer 6, the day splits the rest into 1,
    // 2, 3 for Monday and 5 for Sunday, and the route order cuts Monday after stop 2, the next
    // unvisited one. Tüm Liste brings back the whole region, not customer 6.
    const RouteCase cases[] = {
        {"every customer not blocked, by name", false, false, false, monday, false, {1, 2, 3, 5, 6}},
        {"the salesperson's region", true, false, false, monday, false, {1, 2, 3, 5}},
        {"Monday's route", true, true, false, monday, false, {1, 2, 3}},
        {"Sunday's route", true, true, false, sunday, false, {5}},
        {"up to the next unvisited stop", true, true, true, monday, false, {1, 2}},
        {"Tüm Liste drops the route", true, true, true, monday, true, {1, 2, 3, 5}},
        {"route switches without region do nothing", false, true, true, monday, false, {1, 2, 3, 5, 6}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so no switch or day carries over to the next.
        CustomerWorld world(c.today);
        world.setUser([&](TActiveUser& u) {
            u.FBolgeCariler = c.bolge;
            u.FRootGunu = c.gun;
            u.FRootSira = c.sira;
        });
        CariSecLogic logic(world.dm());
        EXPECT_EQ(keys(logic.SearchCustomers(QString(), c.tumListe)), c.expected);
    }
}

TEST(CustomerPicker, SearchTextIsBoundAndMatchesPartOfTheName)
{
    CustomerWorld world;
    CariSecLogic logic(world.dm());
    // Three characters are the shortest text that counts as long enough.
    EXPECT_FALSE(SearchText::longEnough(QStringLiteral("ab")));
    EXPECT_TRUE(SearchText::longEnough(QStringLiteral("abc")));
    EXPECT_EQ(keys(logic.SearchCustomers(QStringLiteral("ali"), false)), QList<int>({1}));
    // The apostrophe belongs to the name and has to be matched as plain text.
    EXPECT_EQ(keys(logic.SearchCustomers(QStringLiteral("n'ın"), false)), QList<int>({3}));
    // Pasted into the SQL, this text would close the string and make the condition true for every
    // row. Bound as a value it is only an odd name that nobody has, hence the empty list.
    EXPECT_EQ(keys(logic.SearchCustomers(QStringLiteral("x' OR '1'='1"), false)), QList<int>());
}

TEST(CustomerPicker, RowsCarryBalanceActivityCountAndTitleSetting)
{
    CustomerWorld world;
    // With this setting the title is "Ali Market A.Ş."; the card of the same customer, read below
    // without it, shows "Ali Market".
    world.setUser([](TActiveUser& u) { u.FCariBaslik = 1; });
    CariSecLogic logic(world.dm());
    const QList<CariSecRow> rows = logic.SearchCustomers(QStringLiteral("Market"), false);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].firmaAdi, QStringLiteral("Ali Market A.Ş."));
    EXPECT_EQ(rows[0].firmaKodu, QStringLiteral("C1"));
    EXPECT_EQ(rows[0].yetkili, QStringLiteral("Yetkili 1"));
    EXPECT_EQ(rows[0].bakiyeText, QStringLiteral("250.00B"));
    EXPECT_EQ(rows[0].islemSayisi, 1);
    // choose takes a row index, not a customer key. With one row, 5 is past the end and leaves
    // nothing picked (-1), while 0 picks the row whose key is 1.
    logic.choose(5);
    EXPECT_EQ(logic.CariKartNo(), -1);
    EXPECT_FALSE(logic.picked());
    logic.choose(0);
    EXPECT_EQ(logic.CariKartNo(), 1);
    EXPECT_TRUE(logic.picked());
}

TEST(CustomerPicker, NextRouteStopFollowsTheVisits)
{
    // All three switches are on, as in the route-order case of the table above.
    const auto route = [](TActiveUser& u) {
        u.FBolgeCariler = true;
        u.FRootGunu = true;
        u.FRootSira = true;
    };
    // A world made without a date stands on Monday, 3 June 2024, the day the new customer test
    // finds in KAYITTARIHI.
    CustomerWorld monday;
    monday.setUser(route);
    EXPECT_EQ(CariSecLogic(monday.dm()).NextRouteStop(), 2);
    // Visiting stop 2 moves the next stop on to 3. A new logic object asks each time, so the
    // answer has to come from the stored visits.
    monday.addVisit(2);
    EXPECT_EQ(CariSecLogic(monday.dm()).NextRouteStop(), 3);

    // Sunday's one stop visited: no stop is left, and so is no customer.
    CustomerWorld sunday(QDate(2024, 6, 2));
    sunday.setUser(route);
    sunday.addVisit(5);
    CariSecLogic logic(sunday.dm());
    // 0 means that no stop is left. The search must then return nothing, rather than treat 0 as
    // "no limit" and list the route again.
    EXPECT_EQ(logic.NextRouteStop(), 0);
    EXPECT_EQ(keys(logic.SearchCustomers(QString(), false)), QList<int>());
}

TEST(CustomerPicker, SwitchesOfTheSettingsFile)
{
    CustomerWorld world;
    // With neither key set in the test, both switches come out on.
    CariSecLogic without(world.dm());
    without.show();
    EXPECT_TRUE(without.searchAllEnabled());
    EXPECT_TRUE(without.tumListeVisible());
    // The two keys get opposite values, so mixing them up would turn both expectations below
    // round.
    ClientSettings::modify(world.dm().settingsPath(), [](ClientSettings& s) {
        s.setValue(QStringLiteral("TUMLISTEBUTTON"), QStringLiteral("0"));
        s.setValue(QStringLiteral("TUMLISTECHECKBUTTON"), QStringLiteral("1"));
    });
    // A second object, shown after the change, so the result does not depend on whether the first
    // one notices an edited file.
    CariSecLogic with(world.dm());
    with.show();
    EXPECT_FALSE(with.searchAllEnabled());
    EXPECT_TRUE(with.tumListeVisible());
}

TEST(NewCustomer, TakesTheNextNegativeKeyWithItsCodes)
{
    CustomerWorld world;
    CariSecLogic logic(world.dm());
    TCariKart card;
    card.FFirmaKodu = QStringLiteral("Y1");
    card.FFirmaAdi = QStringLiteral("O'Brien Gıda");
    card.FKod1 = QStringLiteral("A");
    card.FKod2 = QStringLiteral("B");
    card.FKod3 = QStringLiteral("C");
    card.FKod4 = QStringLiteral("D");
    // Keys of new customers count down from -1, so the second insert gets -2. An empty card is
    // accepted too and stored with an empty name.
    EXPECT_EQ(logic.InsertNewCustomer(card), -1);
    EXPECT_EQ(logic.InsertNewCustomer(TCariKart{}), -2);
    // The name and the word are separated by a bare carriage return, not a line feed.
    EXPECT_EQ(CariSecLogic::addedMessage(card), QStringLiteral("O'Brien Gıda\rEklendi"));
    auto& home = world.home();
    // The doubled apostrophe is SQL quoting in this check; the stored name has one. KOD5,
    // FIRMATIPI, FIYATGRUBU and BAKIYE are not set by the test, so their values here are the
    // defaults a new customer gets.
    EXPECT_EQ(home.count("SELECT COUNT(*) FROM TBLCARI WHERE KARTNO = -1 AND FIRMAADI = 'O''Brien Gıda' AND "
                         "KOD1 = 'A' AND KOD2 = 'B' AND KOD3 = 'C' AND KOD4 = 'D' AND KOD5 = '' AND FIRMATIPI = 2 "
                         "AND FIYATGRUBU = 1 AND BAKIYE = 0 AND KAYITTARIHI = '2024-06-03'"),
              1);
    EXPECT_EQ(home.count("SELECT COUNT(*) FROM TBLCARI WHERE KARTNO = -2 AND FIRMAADI = ''"), 1);
}

TEST(CustomerCard, BalanceWithRiskLimitOrAlone)
{
    CustomerWorld world;
    const CariBilgi risky = CariBilgiLogic::read(world.dm(), 1);
    EXPECT_EQ(risky.bakiyeCaption, QStringLiteral("Bakiye/Risk L."));
    // The last figure is the risk limit less the balance: 1,000.00 - 250.00 = 750.00.
    EXPECT_EQ(risky.bakiye, QStringLiteral("250.00B, R.L. 1,000.00, Sat. 750.00"));
    EXPECT_EQ(risky.ad, QStringLiteral("Ali Market"));
    EXPECT_EQ(risky.ozelKod[0], QStringLiteral("K1"));
    EXPECT_EQ(risky.opsiyon, QStringLiteral("30"));
    // Customer 2 shows the other form: the caption and the text hold the balance alone.
    const CariBilgi plain = CariBilgiLogic::read(world.dm(), 2);
    EXPECT_EQ(plain.bakiyeCaption, QStringLiteral("Bakiye"));
    EXPECT_EQ(plain.bakiye, QStringLiteral("40.00A"));
    // An unknown key is no error: the card comes back with empty texts.
    const CariBilgi none = CariBilgiLogic::read(world.dm(), 99);
    EXPECT_EQ(none.ad, QString());
    EXPECT_EQ(none.bakiye, QString());
}

} // namespace
