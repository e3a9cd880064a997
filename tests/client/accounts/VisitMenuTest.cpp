// The customer visit menu's logic on a real client database: the overdue
// rule refusing documents, the location fix stored once and handed on.

#include "CustomerWorld.h"
#include "RecordingMenuUi.h"

#include "client/accounts/MusteriMenuLogic.h"
#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientSettings.h"
#include "client/shell/CariScreenRequest.h"
#include "client/shell/FaturaFormRequest.h"

#include <gtest/gtest.h>

using namespace vl::client;
using vl::test::CustomerWorld;
using vl::test::HandSensor;
using vl::test::RecordingMenuUi;

namespace {

// Turns a button's tag into its position in buttons(), which is what click(), isEnabled() and
// isVisible() take. Gives -1 when no button has the tag.
int indexOfTag(int tag)
{
    for (int i = 0; i < MusteriMenuLogic::kButtonCount; ++i)
        if (MusteriMenuLogic::buttons()[std::size_t(i)].tag == tag)
            return i;
    return -1;
}

// Finds a button by what it opens, for the buttons the tests do not address by a document tag. The
// first match wins, and -1 means there is none.
int indexOf(MusteriMenuLogic::Opens opens)
{
    for (int i = 0; i < MusteriMenuLogic::kButtonCount; ++i)
        if (MusteriMenuLogic::buttons()[std::size_t(i)].opens == opens)
            return i;
    return -1;
}

class VisitMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The callback changes no value; the call is made so that a settings file is there when
        // show() runs. Without one the menu leaves the customer's name empty, as the last test
        // checks.
        ClientSettings::modify(world.dm().settingsPath(), [](ClientSettings&) {});
    }

    CustomerWorld world;
    RecordingMenuUi ui;
    HandSensor sensor;
};

TEST_F(VisitMenu, OverdueDebtRefusesTheSalesKindsOnly)
{
    // The debt fell due on 2024-04-19 and the world's clock stands at 2024-06-03, which makes 45
    // days against the 30 that FVadeGunu allows.
    world.home().insert(QStringLiteral("TBLBORCVADESI"), {{"CARIID", 1}, {"VADE", "2024-04-19"}, {"BORC", 1000}});
    world.setUser([](TActiveUser& u) {
        u.FBorcVadesi = true;
        u.FVadeGunu = 30;
    });
    MusteriMenuLogic logic(world.dm(), ui, sensor, 1);
    logic.show();
    EXPECT_EQ(logic.musteriText(), QStringLiteral("Ali Market"));
    EXPECT_EQ(logic.bakiyeText(), QStringLiteral("250.00B / 250.00"));
    // Indexed by tag, not by button position: 0, 2 and 8 are refused, while 1 and 3 to 7 still
    // open their form.
    const bool refused[] = {true, false, true, false, false, false, false, false, true};
    for (int tag = 0; tag < 9; ++tag) {
        SCOPED_TRACE(tag);
        // Both records are emptied for each tag, so what is checked below comes from this click
        // alone.
        ui.messages.clear();
        ui.opened.clear();
        logic.click(indexOfTag(tag));
        if (refused[tag]) {
            EXPECT_EQ(ui.messages,
                      QStringList(QStringLiteral("Hata|Borç Vadesi Çok Uzun\r\nSatış Yapılamaz\r\nÖnce "
                                                 "Tahsilat Yapın")));
            EXPECT_TRUE(ui.opened.isEmpty());
        } else {
            ASSERT_EQ(ui.opened.size(), 1);
            EXPECT_EQ(ui.opened[0].screen, ShellScreen::FaturaForm);
            const FaturaFormRequest r = FaturaFormRequest::fromArgs(ui.opened[0].args);
            EXPECT_EQ(r.faturaType, *MusteriMenuLogic::kindOfTag(tag));
            EXPECT_EQ(r.cariKartNo, 1);
        }
    }
    ui.opened.clear();
    // The document tags run from 0 to 8, and a number past them must open nothing.
    logic.OnFatura(9);
    EXPECT_TRUE(ui.opened.isEmpty());
}

TEST_F(VisitMenu, CustomerWithoutDebitRowsShowsNoAmountAndBalanceRefreshes)
{
    world.setUser([](TActiveUser& u) {
        u.FBorcVadesi = true;
        u.FVadeGunu = 30;
    });
    MusteriMenuLogic logic(world.dm(), ui, sensor, 5);
    logic.show();
    // This customer has no row in TBLBORCVADESI, so the slash and the second amount seen for
    // customer 1 are left out. The space after the B stays.
    EXPECT_EQ(logic.bakiyeText(), QStringLiteral("10.00B "));
    logic.click(indexOfTag(0));
    ASSERT_EQ(ui.opened.size(), 1);
    // Changes the balance while the form counts as open. The menu has to read it again when the
    // form's closed callback runs, not keep the text built in show().
    world.dm().ExecQ(QStringLiteral("UPDATE TBLCARI SET BAKIYE = 99.5 WHERE KARTNO = 5"), false);
    ui.opened[0].closed();
    EXPECT_EQ(logic.bakiyeText(), QStringLiteral("99.50B "));
    // One change is reported over the whole run.
    EXPECT_EQ(ui.changes, 1);
}

TEST_F(VisitMenu, WithoutLocationCheckNoPointAndFormsGetZero)
{
    MusteriMenuLogic logic(world.dm(), ui, sensor, 2);
    logic.show();
    EXPECT_FALSE(sensor.running);
    EXPECT_EQ(logic.adresText(), QStringLiteral("Adres Doğrulama KULLANILMIYOR"));
    logic.click(indexOf(MusteriMenuLogic::Opens::Tahsilat));
    logic.click(indexOf(MusteriMenuLogic::Opens::Ziyaret));
    // The visit note is recorded in ui.ziyaret and not as an opened screen, so two clicks leave
    // one entry here.
    ASSERT_EQ(ui.opened.size(), 1);
    const CariScreenRequest r = CariScreenRequest::fromArgs(ui.opened[0].args);
    EXPECT_EQ(r.kartNo, 2);
    EXPECT_EQ(r.longitude, 0);
    EXPECT_EQ(r.latitude, 0);
    // The text holds the customer's key and then the two coordinates, both 0 without a fix.
    EXPECT_EQ(ui.ziyaret, QStringList(QStringLiteral("2 0 0")));
    EXPECT_EQ(world.home().count("SELECT COUNT(*) FROM TBLGPSDATA"), 0);
}

TEST_F(VisitMenu, OneFixPerVisitStoredAndHandedToLaterForms)
{
    world.setUser([](TActiveUser& u) { u.FYerDogrula = true; });
    MusteriMenuLogic logic(world.dm(), ui, sensor, 2);
    logic.show();
    EXPECT_EQ(logic.adresText(), QStringLiteral("Adres Bulunamadı"));
    // Clicked before any fix has arrived: the form opens all the same and is given latitude 0, as
    // checked further down.
    logic.click(indexOfTag(3));
    ASSERT_TRUE(sensor.running);
    sensor.move(41.0123456789, 29.1);
    EXPECT_FALSE(sensor.running);
    // A second position after the sensor has stopped must change nothing; the address text below
    // still shows the first one.
    sensor.fix({40, 30});
    // The same latitude, 41.0123456789, appears in three precisions: eight decimals on the screen,
    // six in TBLGPSDATA (41.012346) and unrounded in the form's request.
    EXPECT_EQ(logic.adresText(), QStringLiteral("41.01234568,29.10000000"));
    logic.click(indexOfTag(3));
    ASSERT_EQ(ui.opened.size(), 2);
    EXPECT_EQ(FaturaFormRequest::fromArgs(ui.opened[0].args).latitude, 0);
    const FaturaFormRequest later = FaturaFormRequest::fromArgs(ui.opened[1].args);
    EXPECT_DOUBLE_EQ(later.latitude, 41.0123456789);
    EXPECT_DOUBLE_EQ(later.longitude, 29.1);
    EXPECT_EQ(world.home().count("SELECT COUNT(*) FROM TBLGPSDATA WHERE PLASIYER = 7 AND CARIID = 2 AND "
                                 "LATITUDE = 41.012346 AND LONGITUDE = 29.1 AND SENDSERVER = 0 AND "
                                 "TARIH = '2024-06-03 09:30:00'"),
              1);
    // Counting without a condition shows that the later position, 40 and 30, was not stored
    // either.
    EXPECT_EQ(world.home().count("SELECT COUNT(*) FROM TBLGPSDATA"), 1);
}

TEST_F(VisitMenu, SwitchesHideTheOrderButtonsAndWithoutSettingsAllIsOn)
{
    ClientSettings::modify(world.dm().settingsPath(), [](ClientSettings& s) {
        s.setValue(QStringLiteral("ALINANSIPARISBUTTON"), QStringLiteral("0"));
        s.setValue(QStringLiteral("SATISBUTTON"), QStringLiteral("0"));
    });
    MusteriMenuLogic logic(world.dm(), ui, sensor, 1);
    logic.show();
    // The two switches act differently: with ALINANSIPARISBUTTON at 0 the button of tag 6 is
    // disabled and hidden, with SATISBUTTON at 0 that of tag 0 is disabled but still shown.
    EXPECT_FALSE(logic.isEnabled(indexOfTag(6)));
    EXPECT_FALSE(logic.isVisible(indexOfTag(6)));
    EXPECT_FALSE(logic.isEnabled(indexOfTag(0)));
    EXPECT_TRUE(logic.isVisible(indexOfTag(0)));
    // A disabled button must ignore a click that reaches the logic directly.
    logic.click(indexOfTag(0));
    EXPECT_TRUE(ui.opened.isEmpty());

    // A new menu is built after the file is gone, so nothing read by the first one can carry over.
    // With no settings every button is enabled.
    QFile::remove(world.dm().settingsPath());
    MusteriMenuLogic bare(world.dm(), ui, sensor, 1);
    bare.show();
    for (int i = 0; i < MusteriMenuLogic::kButtonCount; ++i)
        EXPECT_TRUE(bare.isEnabled(i));
    EXPECT_EQ(bare.musteriText(), QString());
}

} // namespace
