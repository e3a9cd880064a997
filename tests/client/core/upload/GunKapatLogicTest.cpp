// The day close: the kilometre row of today, closing twice, a reading of
// zero, and reopening with the administrator's password.

#include "client/core/upload/GunKapatLogic.h"
#include "client/core/ClientTestSupport.h"
#include "client/core/settings/ClientSettings.h"

#include <gtest/gtest.h>

namespace {

using namespace vl::client;
using vl::test::ClientHome;
using vl::test::ClockAt;

class GunKapatTest : public ::testing::Test {
protected:
    GunKapatTest()
    {
        ClientSettings::modify(home.dm().settingsPath(),
                               [](ClientSettings& s) { s.setAdminPassword(QStringLiteral("Gizli")); });
        home.dm().updateActiveUser([](TActiveUser& u) { u.FPersonel = 7; });
    }

    // Counts the day-close rows, which carry MODUL 999. TARIH holds the day at 00:00 although the
    // clock stands at 18:40, so a second closing on the same day meets the same value.
    qint64 todaysRows()
    {
        return home.count(
            QStringLiteral("SELECT COUNT(*) FROM TBLLOG WHERE MODUL = 999 AND TARIH = '2024-05-02 00:00'"));
    }

    // Declared before home and logic, so both are built under the fixed time.
    ClockAt clock{QDateTime(QDate(2024, 5, 2), QTime(18, 40), Qt::UTC)};
    ClientHome home;
    GunKapatLogic logic{home.dm()};
};

TEST_F(GunKapatTest, ClosingTwiceLeavesOneRowWithTheLastReading)
{
    EXPECT_FALSE(logic.FGunKapali());
    EXPECT_TRUE(logic.closeDay(120500));
    // The second reading takes the place of the first: one row with 120512.5, not two rows.
    EXPECT_TRUE(logic.closeDay(120512.5));
    EXPECT_EQ(todaysRows(), 1);
    EXPECT_DOUBLE_EQ(home.number(QStringLiteral("SELECT ISLEMTUTARI FROM TBLLOG WHERE MODUL = 999")), 120512.5);
    // A marker in place of a customer key; the day close belongs to no customer.
    EXPECT_EQ(home.count(QStringLiteral("SELECT CARIID FROM TBLLOG WHERE MODUL = 999")), -999999);
    EXPECT_EQ(home.count(QStringLiteral("SELECT PLASIYER FROM TBLLOG WHERE MODUL = 999")), 7);
    EXPECT_EQ(home.count(QStringLiteral("SELECT SENDSERVER FROM TBLLOG WHERE MODUL = 999")), 0);
    EXPECT_TRUE(logic.FGunKapali());
    EXPECT_TRUE(home.dm().activeUser().FGunKapali);
}

TEST_F(GunKapatTest, AReadingOfZeroDoesNotCloseTheDay)
{
    EXPECT_FALSE(logic.closeDay(0));
    // Not exactly zero, yet still refused: the check has a tolerance.
    EXPECT_FALSE(logic.closeDay(0.0001));
    EXPECT_EQ(todaysRows(), 0);
    EXPECT_FALSE(logic.FGunKapali());
}

TEST_F(GunKapatTest, ReopeningTakesTheAdministratorsPasswordInAnyCase)
{
    logic.closeDay(100);
    EXPECT_FALSE(logic.reopenDay(QStringLiteral("yanlis")));
    EXPECT_TRUE(logic.FGunKapali());
    EXPECT_EQ(todaysRows(), 1);
    EXPECT_TRUE(logic.reopenDay(QStringLiteral("gIZLI")));
    EXPECT_FALSE(logic.FGunKapali());
    EXPECT_EQ(todaysRows(), 0);
}

} // namespace
