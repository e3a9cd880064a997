#include "client/shell/MainMenuLogic.h"
#include "client/core/ClientTestSupport.h"
#include "client/core/sending/SendStatus.h"
#include "client/core/settings/ClientSettings.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vl::client;
using vl::test::ClientHome;

namespace {

// Stands in for the upload side, which the main menu only pauses, resumes
// and ends.
struct SenderLog {
    QStringList calls;
};

// Writes each call into a log it does not own. Its destructor writes too, so the log has to
// outlive the menu that holds the sender; that last entry proves the menu really released it.
class RecordingSending : public BackgroundSending {
public:
    RecordingSending(SenderLog& log, bool background)
        : m_log(log)
        , m_background(background)
    {
    }
    ~RecordingSending() override { m_log.calls.append(QStringLiteral("ended")); }
    void setWait(bool wait) override { m_log.calls.append(wait ? QStringLiteral("wait") : QStringLiteral("go")); }
    // The menu's behaviour turns on this answer: a sender that does not work in the background is
    // neither paused nor resumed.
    bool sendsInBackground() const override { return m_background; }

private:
    SenderLog& m_log;
    bool m_background;
};

// Collects the status texts for as long as it lives. The receiver holds a pointer to this object,
// so the destructor must clear it, or a later status text would be written into a dead object.
class StatusLine {
public:
    StatusLine()
    {
        setSendStatusReceiver([this](const QString& text) { texts.append(text); });
    }
    ~StatusLine() { setSendStatusReceiver({}); }
    QStringList texts;
};

using Enabled = std::array<bool, MainMenuLogic::kButtonCount>;

// One row of the button table; expected follows the order of MainMenuLogic::buttons(). An empty
// list of keys is not the same as nullopt: the first gives a file without switches, the second no
// file.
struct SwitchCase {
    const char* name;
    // nullopt: no settings file at all.
    std::optional<QList<QPair<QString, QString>>> keys;
    bool dayClosed;
    Enabled expected;
};

// Pins the order of the buttons, because the other tests address them by index: 4 is the count, 5
// the price check and 6 the reports menu.
TEST(MainMenu, ButtonsInOrderWithTheirSwitchesAndScreens)
{
    const auto& b = MainMenuLogic::buttons();
    const char* names[] = {"Button1", "Button8", "Button7", "Button3", "Button4", "Button2", "Button5", "Button6"};
    const char* keys[] = {"MUSTERIZIYARETIBUTTON", "SEVKIYATBUTTON", "TALEPFORMUBUTTON", "DEPOHAREKETBUTTON",
                          "SAYIMBUTTON",           "FIYATGORBUTTON", "RAPORLARBUTTON",   "ARACLARBUTTON"};
    for (int i = 0; i < MainMenuLogic::kButtonCount; ++i) {
        EXPECT_STREQ(b[std::size_t(i)].name, names[i]);
        EXPECT_STREQ(b[std::size_t(i)].switchKey, keys[i]);
    }
    EXPECT_EQ(QString::fromUtf8(b[0].text), QStringLiteral("Müşteri Ziyareti"));
    EXPECT_EQ(QString::fromUtf8(b[4].text), QStringLiteral("Sayım"));
    EXPECT_EQ(b[6].screen, ShellScreen::Reports);
}

// Two conditions meet here. The first five buttons need an open day as well as their switch, while
// the last three follow the switch alone. A missing key counts as on, but a key that is present
// must be exactly "1", so both "yes" and an empty value switch the button off.
TEST(MainMenu, ButtonsFollowSwitchesAndTheDayState)
{
    const bool T = true;
    const bool F = false;
    const std::vector<SwitchCase> cases = {
        {"no file, day open", std::nullopt, false, {T, T, T, T, T, T, T, T}},
        {"no file, day closed", std::nullopt, true, {F, F, F, F, F, T, T, T}},
        {"file without keys", QList<QPair<QString, QString>>{}, false, {T, T, T, T, T, T, T, T}},
        {"count off", QList<QPair<QString, QString>>{{"SAYIMBUTTON", "0"}}, false, {T, T, T, T, F, T, T, T}},
        {"not exactly 1 is off",
         QList<QPair<QString, QString>>{{"SAYIMBUTTON", "yes"}, {"RAPORLARBUTTON", ""}, {"ARACLARBUTTON", "1"}},
         false,
         {T, T, T, T, F, T, F, T}},
        // A closed day stays closed whatever the switches say.
        {"all on, day closed",
         QList<QPair<QString, QString>>{{"MUSTERIZIYARETIBUTTON", "1"},
                                        {"SEVKIYATBUTTON", "1"},
                                        {"TALEPFORMUBUTTON", "1"},
                                        {"DEPOHAREKETBUTTON", "1"},
                                        {"SAYIMBUTTON", "1"}},
         true,
         {F, F, F, F, F, T, T, T}},
        {"price check off, day closed",
         QList<QPair<QString, QString>>{{"FIYATGORBUTTON", "0"}},
         true,
         {F, F, F, F, F, F, T, T}},
    };
    for (const SwitchCase& c : cases) {
        ClientHome home;
        if (c.keys) {
            ClientSettings::modify(home.dm().settingsPath(), [&](ClientSettings& s) {
                s.setValue(QStringLiteral("AUTOSEND"), QStringLiteral("0"));
                for (const auto& kv : *c.keys)
                    s.setValue(kv.first, kv.second);
            });
            home.reopen();
        }
        // Set before show(), which works out the buttons from the day state and the switches
        // together. With the day closed and FIYATGORBUTTON at 0, the first five go off for the
        // day, index 5 for its switch, and 6 and 7 stay on.
        home.dm().updateActiveUser([&](TActiveUser& u) { u.FGunKapali = c.dayClosed; });
        MainMenuLogic menu(home.dm(), {});
        menu.show();
        for (int i = 0; i < MainMenuLogic::kButtonCount; ++i)
            EXPECT_EQ(menu.isEnabled(i), c.expected[std::size_t(i)]) << c.name << ", button " << i;
    }
}

TEST(MainMenu, ClosingTheDayInTheReportsMenuTakesEffectOnReturn)
{
    ClientHome home;
    ClientSettings::modify(home.dm().settingsPath(),
                           [](ClientSettings& s) { s.setValue(QStringLiteral("SAYIMBUTTON"), QStringLiteral("0")); });
    home.reopen();
    MainMenuLogic menu(home.dm(), {});
    menu.show();
    EXPECT_TRUE(menu.isEnabled(0));

    const int reports = 6;
    EXPECT_EQ(menu.screenOpening(reports), ShellScreen::Reports);
    home.dm().updateActiveUser([](TActiveUser& u) { u.FGunKapali = true; });
    // The day was closed while the reports screen was open. Its return makes the menu read the day
    // state again, without another show().
    menu.screenClosed(reports);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(menu.isEnabled(i)) << i;
    for (int i = 5; i < 8; ++i)
        EXPECT_TRUE(menu.isEnabled(i)) << i;

    // Reopening the day enables the day's work again, but a switch that is off stays off.
    menu.screenOpening(reports);
    home.dm().updateActiveUser([](TActiveUser& u) { u.FGunKapali = false; });
    menu.screenClosed(reports);
    EXPECT_TRUE(menu.isEnabled(0));
    // Button 4 was off during the closed day too, but for two reasons. Reopening the day removes
    // only one of them, as SAYIMBUTTON is still 0.
    EXPECT_FALSE(menu.isEnabled(4));

    // Only the reports menu can change the day.
    menu.screenOpening(5);
    home.dm().updateActiveUser([](TActiveUser& u) { u.FGunKapali = true; });
    menu.screenClosed(5);
    // The active user now says the day is closed, yet button 0 stays on: returning from screen 5
    // does not read the day state again.
    EXPECT_TRUE(menu.isEnabled(0));
}

// The status line tells what is true: "Gönderme Aktif" and "Gönderme
// Bekliyor" only while a background sender runs; without one a screen's
// closing leaves the menu's own title, whatever was written meanwhile.
TEST(MainMenu, SendingPausesAroundScreensAndEndsWithTheMenu)
{
    // With AUTOSEND on, opening a screen logs "wait", its closing logs "go", and closing the menu
    // logs "wait" and then "ended". With AUTOSEND off a sender is still made, but it is only
    // destroyed, so "ended" stands alone.
    const struct {
        bool autoSend;
        QString whileOpen;
        QString afterClose;
        QStringList calls;
    } cases[] = {
        {true,
         QStringLiteral("Gönderme Bekliyor"),
         QStringLiteral("Gönderme Aktif"),
         {QStringLiteral("wait"), QStringLiteral("go"), QStringLiteral("wait"), QStringLiteral("ended")}},
        {false, QStringLiteral("Velmora"), QStringLiteral("Velmora"), {QStringLiteral("ended")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.autoSend);
        ClientHome home;
        ClientSettings::modify(home.dm().settingsPath(), [&](ClientSettings& s) {
            s.setValue(QStringLiteral("AUTOSEND"), c.autoSend ? QStringLiteral("1") : QStringLiteral("0"));
        });
        home.reopen();
        // The status line, the log and the list of made senders are declared before the menu, so
        // they are still alive when the menu and its sender are destroyed.
        StatusLine status;
        SenderLog log;
        QList<bool> made;
        MainMenuLogic menu(home.dm(), [&](bool autoSendFlag) {
            made.append(autoSendFlag);
            return std::make_unique<RecordingSending>(log, autoSendFlag);
        });
        menu.show();
        // The list holds one entry, so show() calls the factory once and hands it the AUTOSEND
        // value.
        EXPECT_EQ(made, QList<bool>{c.autoSend});

        menu.screenOpening(5);
        EXPECT_EQ(status.texts.last(), c.whileOpen);
        // What a manual send wrote while the screen was open.
        SetSendStatus(QStringLiteral("2 SATFAT Gönderiliyor"));
        // Closing the screen must replace the text the manual send left in the status line;
        // otherwise it would go on announcing a finished transfer.
        menu.screenClosed(5);
        EXPECT_EQ(status.texts.last(), c.afterClose);

        menu.close();
        EXPECT_EQ(log.calls, c.calls);
        // A second close() must add nothing to the log, since the sender has already been paused
        // and released.
        menu.close();
        EXPECT_EQ(log.calls, c.calls);
    }
}

// Without a settings file the factory is not called at all, unlike AUTOSEND set to 0, where it is
// called with false. The status line gets exactly two texts during the whole run, both the menu's
// own title, so it never speaks of sending.
TEST(MainMenu, WithoutSettingsFileNoSenderIsMadeAndNothingClaimsToSend)
{
    ClientHome home;
    StatusLine status;
    int made = 0;
    MainMenuLogic menu(home.dm(), [&](bool) {
        ++made;
        return std::unique_ptr<BackgroundSending>();
    });
    menu.show();
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(menu.sending().hasSender());
    menu.screenOpening(0);
    menu.screenClosed(0);
    EXPECT_EQ(status.texts, (QStringList{QStringLiteral("Velmora"), QStringLiteral("Velmora")}));
}

} // namespace
