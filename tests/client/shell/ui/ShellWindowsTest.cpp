/*
 * Opens the shell's windows offscreen and works them as a user would, by filling edits and
 * clicking buttons found by object name. The fixture gives each test its own database, settings
 * file and screen registry and makes that database the global one the windows use. After an action
 * the tests call settle(), because windows open, close and are deleted through the event loop.
 * They then look for the expected window among the visible ones and check the texts, the button
 * states or what was stored.
 */
#include "ChildByName.h"
#include "client/accounts/ui/TCariSecFrm.h"
#include "client/accounts/ui/ThesapEkstresiFrm.h"
#include "client/app/ShellScreens.h"
#include "client/core/ClientTestSupport.h"
#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/ui/ShellStyle.h"
#include "client/core/ui/TAskForm.h"
#include "client/core/ui/TreadMiktarFrm.h"
#include "client/core/upload/ui/TgunKapatForm.h"
#include "client/documents/ui/TfiyatGorFrm.h"
#include "client/shell/PrintDialogAnswer.h"
#include "client/shell/PrintDialogRequest.h"
#include "client/shell/ui/AdminPasswordForm.h"
#include "client/shell/ui/ScreenRegistry.h"
#include "client/shell/ui/TadminForm.h"
#include "client/shell/ui/TayarlarForm.h"
#include "client/shell/ui/TbuttonForm.h"
#include "client/shell/ui/TdepoSecFrm.h"
#include "client/shell/ui/TkasaSecFrm.h"
#include "client/shell/ui/TloginForm.h"
#include "client/shell/ui/TmainForm.h"
#include "client/shell/ui/TraporlarFrm.h"
#include "client/shell/ui/TuserListForm.h"
#include "client/shell/ui/TuserPropForm.h"
#include "client/shell/ui/TveriTabaniForm.h"
#include "client/shell/ui/TyetkilerForm.h"
#include "secrets/PasswordHash.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>

using namespace vl::client;
using vl::test::child;

namespace {

// Makes the one QApplication of the test program on the first call; a process may have no second
// one. argc and argv are static because Qt keeps referring to them for as long as the application
// lives.
QApplication& app()
{
    static int argc = 1;
    static char name[] = "vl_client_shell_ui_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own objects made during the tests (the keyboard a
    // synthetic key event comes from) are freed at exit and need it still there.
    static QApplication* instance = new QApplication(argc, argv);
    // Static as well, so the style is applied once, and placed after the application it needs.
    static const bool styled = applyShellStyle(QString());
    Q_UNUSED(styled);
    return *instance;
}

// Runs what is waiting in the event queue. processEvents() alone does not carry out deleteLater()
// when no event loop is running, so those deletions are sent by hand. Handling an event can post
// new ones, hence several rounds.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        app().processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The windows of type T now on screen, subclasses included. The order is whatever Qt keeps, so the
// tests check that there is exactly one before they take the first.
template <typename T>
QList<T*> visible()
{
    QList<T*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            found.append(t);
    }
    return found;
}

// The main menu's button at index of MainMenuLogic::buttons().
QPushButton* menuButton(const TmainForm* menu, std::size_t index)
{
    // The tests rely on the order of that table: 0 is the customer visit, 4 the button SAYIMBUTTON
    // switches off, 5 the price check and 6 the reports. Moving an entry means changing the
    // indexes below.
    return child<QPushButton>(menu, MainMenuLogic::buttons()[index].name);
}

// Leaves no dialog open for the next test. Closing one can bring another back, as a menu does with
// its login, so it goes round until nothing is visible, at most five times in case something keeps
// reopening.
void closeAll()
{
    for (int round = 0; round < 5; ++round) {
        bool any = false;
        // The list is a copy. Windows that open during this pass are not in it and are met in the
        // next round.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
                // The main menu asks before it closes; done() leaves at once.
                d->done(QDialog::Rejected);
                any = true;
            }
        }
        settle();
        if (!any)
            break;
    }
}

class ShellWindows : public ::testing::Test {
protected:
    // The order matters. The application must exist before any widget, the settings file has to be
    // changed before the home is reopened on it, and the global data module is set before screens
    // can be opened.
    void SetUp() override
    {
        app();
        // Point the program at this test's temporary folders, so nothing is read from or written
        // to the real ones.
        qputenv("VELMORA_HOME", home.folder().toUtf8());
        qputenv("VELMORA_DOWNLOADS", downloads.path().toUtf8());
        ClientSettings::modify(home.dm().settingsPath(), [](ClientSettings& s) {
            // With an administrator password in place the login opens straight away. Without one
            // it first asks for a new password, which
            // FirstStartAsksForTheAdministratorPasswordTwice covers.
            s.setAdminPassword(QStringLiteral("Gizli"));
            s.setValue(QStringLiteral("KILOMETREKONTROL"), QStringLiteral("0"));
            // Switches off the menu button at index 4, which the salesperson test expects to be
            // disabled.
            s.setValue(QStringLiteral("SAYIMBUTTON"), QStringLiteral("0"));
        });
        home.reopen();
        setVlDM(&home.dm());
        registerShellScreens(registry);
    }

    // The windows go first, while the data module they may still use is set. The pointer is
    // cleared before the fixture destroys the home it points to.
    void TearDown() override
    {
        closeAll();
        setVlDM(nullptr);
        qunsetenv("VELMORA_HOME");
        qunsetenv("VELMORA_DOWNLOADS");
    }

    // The password goes in hashed, as the login expects it. The tests sign in as "ali" with "pw1",
    // in any case.
    void addSalesperson()
    {
        home.insert(QStringLiteral("TBLPERSONEL"),
                    {{QStringLiteral("AD"), QStringLiteral("Ali")},
                     {QStringLiteral("SOYAD"), QStringLiteral("Veli")},
                     {QStringLiteral("KULLANICIADI"), QStringLiteral("ali")},
                     {QStringLiteral("PASSWORD"), vl::hashLoginPassword(QStringLiteral("pw1"))},
                     {QStringLiteral("KARTNO"), 7}});
    }

    vl::test::ClientHome home;
    QTemporaryDir downloads;
    // Made anew for each test, so a screen replaced in one test does not turn up in the next.
    ScreenRegistry registry;
};

// --- One smoke test per top-level window ---------------------------------------

struct WindowCase {
    // Also becomes the end of the test's name, so it must be unique and made of letters and
    // digits; GoogleTest refuses blanks and hyphens there.
    const char* name;
    // A factory and not a window: the cases are listed before any test runs, when there is neither
    // an application nor a data module. The window is made inside the test, after SetUp().
    std::function<QDialog*(const ScreenRegistry&)> make;
};

// GoogleTest finds this function through the argument's type and prints the case's name in its
// messages instead of the raw bytes of the struct. It has to stay in the same namespace as
// WindowCase.
void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShellWindowSmoke : public ShellWindows, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ShellWindowSmoke, OpensAndDrawsOffscreen)
{
    // Turns null if the window is deleted, so one that closes itself while opening fails at the
    // ASSERT below instead of being used after its end.
    QPointer<QDialog> window = GetParam().make(registry);
    // Nobody else owns the window. With this attribute the done() in closeAll() also deletes it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    settle();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->windowTitle().isEmpty());
    // grab() makes the window paint itself into an image, so the drawing code runs even without a
    // screen.
    const QImage image = window->grab().toImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 100);
    EXPECT_GT(image.height(), 100);
}

// Each case becomes a test of its own, named after it, such as
// EveryWindow/ShellWindowSmoke.OpensAndDrawsOffscreen/Login. A new top-level window is covered by
// adding a line here.
INSTANTIATE_TEST_SUITE_P(
    EveryWindow, ShellWindowSmoke,
    ::testing::Values(WindowCase{"Login", [](const ScreenRegistry& r) { return new TloginForm(r); }},
                      WindowCase{"AdminPassword",
                                 [](const ScreenRegistry&) { return new AdminPasswordForm(vlDM().settingsPath()); }},
                      WindowCase{"MainMenu", [](const ScreenRegistry& r) { return new TmainForm(r); }},
                      WindowCase{"ReportsMenu", [](const ScreenRegistry& r) { return new TraporlarFrm(r); }},
                      WindowCase{"AdminMenu", [](const ScreenRegistry& r) { return new TadminForm(r); }},
                      WindowCase{"DatabaseForm", [](const ScreenRegistry& r) { return new TveriTabaniForm(r); }},
                      WindowCase{"Settings", [](const ScreenRegistry&) { return new TayarlarForm; }},
                      WindowCase{"Rights", [](const ScreenRegistry&) { return new TyetkilerForm; }},
                      WindowCase{"Buttons", [](const ScreenRegistry&) { return new TbuttonForm; }},
                      WindowCase{"UserList", [](const ScreenRegistry&) { return new TuserListForm; }},
                      WindowCase{"UserDetails", [](const ScreenRegistry&) { return new TuserPropForm(-1); }},
                      WindowCase{"WarehousePicker", [](const ScreenRegistry&) { return new TdepoSecFrm; }},
                      WindowCase{"CashBoxPicker", [](const ScreenRegistry&) { return new TkasaSecFrm; }}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// --- Behaviour through the windows ---------------------------------------------

TEST_F(ShellWindows, DatabaseFormRefreshesRunOnAWorkerAndReportAServerThatIsGone)
{
    // Finds a port on which nothing answers: the system gives the probe a free one, and the probe
    // stops listening at the end of the block. The connection is then refused by this machine,
    // without any network.
    quint16 deadPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        deadPort = probe.serverPort();
    }
    ClientSettings::modify(home.dm().settingsPath(), [deadPort](ClientSettings& s) {
        s.setValue(QStringLiteral("SERVERIP"), QStringLiteral("127.0.0.1"));
        s.setValue(QStringLiteral("PORT"), QString::number(deadPort));
    });
    TveriTabaniForm form(registry);
    form.show();
    settle();
    // Both buttons must behave alike. The message box is closed at the end of each pass, so the
    // second one again finds exactly one.
    for (const char* name : {"layoutButton", "labelButton"}) {
        SCOPED_TRACE(name);
        child<QPushButton>(&form, name)->click();
        QList<TAskForm*> boxes;
        QElapsedTimer waited;
        waited.start();
        // The answer comes some time after the click, when the attempt to connect has failed, so a
        // settle() is not enough. The loop keeps events flowing until the box appears. After 60
        // seconds it gives up and the ASSERT reports the missing box.
        while ((boxes = visible<TAskForm>()).isEmpty() && waited.elapsed() < 60000)
            app().processEvents(QEventLoop::WaitForMoreEvents, 50);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(child<QLabel>(boxes.first(), "baslikLabel")->text(), QStringLiteral("Hata"));
        // Only the beginning is compared; what follows it is left open.
        EXPECT_TRUE(child<QLabel>(boxes.first(), "mainLabel")->text().startsWith(QStringLiteral("Server Bulunamadı")))
            << child<QLabel>(boxes.first(), "mainLabel")->text().toStdString();
        // The form must be usable again after the failure, or the second button could not be
        // clicked.
        EXPECT_TRUE(form.isEnabled());
        child<QPushButton>(boxes.first(), "Button1")->click();
        settle();
    }
}

TEST_F(ShellWindows, AdministratorLoginOpensTheAdministrationMenuAndItsClosingEndsTheLogin)
{
    TloginForm login(registry);
    // -1 is neither Accepted (1) nor Rejected (0), so it shows when the login has not finished at
    // all.
    int finished = -1;
    QObject::connect(&login, &QDialog::finished, [&](int r) { finished = r; });
    login.show();
    settle();
    // Name and password are both typed in another case than the settings hold them, and must be
    // accepted.
    child<QLineEdit>(&login, "uName")->setText(QStringLiteral("admin"));
    child<QLineEdit>(&login, "uPass")->setText(QStringLiteral("GIZLI"));
    child<QPushButton>(&login, "Button1")->click();
    settle();
    EXPECT_FALSE(login.isVisible());
    const QList<TadminForm*> menus = visible<TadminForm>();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus.first()->windowTitle(), QStringLiteral("Velmora Yönetim"));

    // The login is only hidden while the menu is open. Closing the menu is what ends it, and it
    // must end as accepted.
    menus.first()->close();
    settle();
    EXPECT_EQ(finished, QDialog::Accepted);
}

TEST_F(ShellWindows, TheKeysInsideTheEditsAreWholeAndAFingersSize)
{
    TloginForm login(registry);
    TayarlarForm settings;
    for (QDialog* form : std::initializer_list<QDialog*>{&login, &settings}) {
        SCOPED_TRACE(form->windowTitle().toStdString());
        form->show();
        settle();
        int keys = 0;
        // Hidden and read-only edits are passed over, as nothing can be typed there.
        for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
            if (!edit->isVisible() || edit->isReadOnly())
                continue;
            // A key such as the one for clearing may show only once there is text. Digits suit
            // number fields and text fields alike.
            edit->setText(QStringLiteral("1453"));
            settle();
            for (const QToolButton* key : edit->findChildren<QToolButton*>()) {
                if (key->isHidden())
                    continue;
                ++keys;
                SCOPED_TRACE(edit->objectName().toStdString());
                // The key is a child of the edit, so its geometry is already in the edit's
                // coordinates. contains() fails as soon as one side sticks out.
                EXPECT_TRUE(edit->rect().contains(key->geometry()));
                // The shorter side counts: 36 by 50 passes, 35 by 60 does not.
                EXPECT_GE(std::min(key->width(), key->height()), 36);
            }
        }
        // Without this the test would also pass if no key were found.
        EXPECT_GT(keys, 0);
        form->close();
        settle();
    }
}

TEST_F(ShellWindows, TheWheelOverASettingsListScrollsThePageAndChangesNoSetting)
{
    TayarlarForm settings;
    settings.show();
    settle();
    auto* stokGrup = child<QComboBox>(&settings, "STOKGRUP");
    auto* page = settings.findChild<QScrollArea*>();
    ASSERT_NE(page, nullptr);
    const int chosen = stokGrup->currentIndex();
    for (int turn = 0; turn < 2; ++turn) {
        const QPoint at = stokGrup->rect().center();
        // One notch of the wheel towards the user: Qt counts 120 per notch, and a negative value
        // scrolls down.
        QWheelEvent wheel(at, stokGrup->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Sent straight to the list, as if the pointer were over it. An event the list ignores is
        // passed on by Qt to its parents, and so reaches the scroll area.
        QApplication::sendEvent(stokGrup, &wheel);
        settle();
    }
    EXPECT_EQ(stokGrup->currentIndex(), chosen);
    // The second half of the rule: the wheel must not just be swallowed by the list, the page has
    // to move.
    EXPECT_GT(page->verticalScrollBar()->value(), 0);
}

TEST_F(ShellWindows, WrongPasswordShowsTheMessageAndKeepsTheLogin)
{
    // The user exists, so it is the password alone that is refused.
    addSalesperson();
    TloginForm login(registry);
    login.show();
    settle();
    child<QLineEdit>(&login, "uName")->setText(QStringLiteral("ali"));
    child<QLineEdit>(&login, "uPass")->setText(QStringLiteral("yanlis"));
    child<QPushButton>(&login, "Button1")->click();
    settle();
    EXPECT_TRUE(login.isVisible());
    const QList<TAskForm*> boxes = visible<TAskForm>();
    // One attempt gives one message, and the login stays open behind it for another try.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(child<QLabel>(boxes.first(), "baslikLabel")->text(), QStringLiteral("Hata"));
    EXPECT_EQ(child<QLabel>(boxes.first(), "mainLabel")->text(),
              QStringLiteral("Yanlış Kullanıcı Adı / Şifresi\nLütfen Kontrol Edip Tekrar Deneyin"));
    EXPECT_TRUE(visible<TmainForm>().isEmpty());
}

TEST_F(ShellWindows, SalespersonGetsTheMainMenuOpensAScreenAndLeavesAfterAsking)
{
    // No background sender, whose own status texts would mix with the menu's.
    ClientSettings::modify(home.dm().settingsPath(),
                           [](ClientSettings& s) { s.setValue(QStringLiteral("AUTOSEND"), QStringLiteral("0")); });
    // Reopens the home so that the changed setting takes effect, then sets the global data module
    // again from the reopened home, in the same order as SetUp().
    home.reopen();
    setVlDM(&home.dm());
    addSalesperson();
    TloginForm login(registry);
    login.show();
    settle();
    child<QLineEdit>(&login, "uName")->setText(QStringLiteral("ALI"));
    child<QLineEdit>(&login, "uPass")->setText(QStringLiteral("PW1"));
    child<QPushButton>(&login, "Button1")->click();
    settle();
    const QList<TmainForm*> menus = visible<TmainForm>();
    ASSERT_EQ(menus.size(), 1);
    TmainForm* menu = menus.first();
    EXPECT_TRUE(menuButton(menu, 0)->isEnabled());
    // Off because SetUp() wrote SAYIMBUTTON as "0".
    EXPECT_FALSE(menuButton(menu, 4)->isEnabled());
    EXPECT_EQ(menuButton(menu, 5)->text(), QStringLiteral("Fiat Gör"));

    // Nothing is sent behind the screens: the header never says otherwise.
    menuButton(menu, 5)->click();
    settle();
    EXPECT_EQ(child<QLabel>(menu, "Label1")->text(), QStringLiteral("Velmora"));
    const QList<TfiyatGorFrm*> priceChecks = visible<TfiyatGorFrm>();
    ASSERT_EQ(priceChecks.size(), 1);
    // Leaves the price check by its own button. The header is read again afterwards, as coming
    // back could also have changed it.
    child<QToolButton>(priceChecks.first(), "Button1")->click();
    settle();
    EXPECT_EQ(child<QLabel>(menu, "Label1")->text(), QStringLiteral("Velmora"));

    // Leaving asks first.
    menu->reject();
    settle();
    // The menu has to stay open while the question is waiting; it closes on Button1.
    ASSERT_TRUE(visible<TmainForm>().size() == 1);
    const QList<TAskForm*> questions = visible<TAskForm>();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(child<QLabel>(questions.first(), "mainLabel")->text(),
              QStringLiteral("Program Kapanacaktır\nEmin misiniz?"));
    child<QPushButton>(questions.first(), "Button1")->click();
    settle();
    EXPECT_TRUE(visible<TmainForm>().isEmpty());
}

TEST_F(ShellWindows, TheReportsMenuClosesTheDayAndTheMainMenuFollows)
{
    // Switches off one report, which must show as the disabled Button1 in the reports menu, while
    // Button2 stays enabled.
    ClientSettings::modify(home.dm().settingsPath(),
                           [](ClientSettings& s) { s.setValue(QStringLiteral("RAPORSATIS"), QStringLiteral("0")); });
    addSalesperson();
    TloginForm login(registry);
    login.show();
    settle();
    child<QLineEdit>(&login, "uName")->setText(QStringLiteral("ali"));
    child<QLineEdit>(&login, "uPass")->setText(QStringLiteral("pw1"));
    child<QPushButton>(&login, "Button1")->click();
    settle();
    ASSERT_EQ(visible<TmainForm>().size(), 1);
    TmainForm* menu = visible<TmainForm>().first();
    EXPECT_TRUE(menuButton(menu, 0)->isEnabled());

    menuButton(menu, 6)->click();
    settle();
    ASSERT_EQ(visible<TraporlarFrm>().size(), 1);
    TraporlarFrm* reports = visible<TraporlarFrm>().first();
    EXPECT_FALSE(child<QToolButton>(reports, "Button1")->isEnabled());
    EXPECT_TRUE(child<QToolButton>(reports, "Button2")->isEnabled());

    // The statement asks for a customer first; leaving the picker opens nothing.
    child<QToolButton>(reports, "Button10")->click();
    settle();
    ASSERT_EQ(visible<TCariSecFrm>().size(), 1);
    visible<TCariSecFrm>().first()->reject();
    settle();
    EXPECT_TRUE(visible<ThesapEkstresiFrm>().isEmpty());

    child<QToolButton>(reports, "Button21")->click();
    settle();
    ASSERT_EQ(visible<TgunKapatForm>().size(), 1);
    // GunuKapat() returns the number pad it opens. The keys type 98000, digit by digit, and
    // Button6 comes last to confirm.
    TreadMiktarFrm* km = visible<TgunKapatForm>().first()->GunuKapat();
    for (const char* key : {"digit9", "digit8", "digit0", "digit0", "digit0", "Button6"})
        child<QPushButton>(km, key)->click();
    settle();
    visible<TgunKapatForm>().first()->close();
    settle();
    // The visit button stays on until the reports menu closes.
    EXPECT_TRUE(menuButton(menu, 0)->isEnabled());
    // The main menu works out its buttons again when the reports menu closes. With the day closed
    // the visit button goes off, while the reports button stays on.
    reports->close();
    settle();
    EXPECT_FALSE(menuButton(menu, 0)->isEnabled());
    EXPECT_TRUE(menuButton(menu, 6)->isEnabled());
}

TEST_F(ShellWindows, FirstStartAsksForTheAdministratorPasswordTwice)
{
    // An empty ADMINPASS is the state of a first start. Showing the login is then enough to bring
    // up the password window; no button is clicked.
    ClientSettings::modify(home.dm().settingsPath(),
                           [](ClientSettings& s) { s.setValue(QStringLiteral("ADMINPASS"), QString()); });
    TloginForm login(registry);
    login.show();
    settle();
    const QList<AdminPasswordForm*> asks = visible<AdminPasswordForm>();
    ASSERT_EQ(asks.size(), 1);
    AdminPasswordForm* form = asks.first();
    child<QLineEdit>(form, "uPass")->setText(QStringLiteral("Bir"));
    child<QLineEdit>(form, "uPass2")->setText(QStringLiteral("Iki"));
    // "Bir" and "Iki" differ, so a message appears and the window stays open with nothing
    // accepted.
    child<QPushButton>(form, "Button1")->click();
    settle();
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(visible<TAskForm>().size(), 1);
    child<QPushButton>(visible<TAskForm>().first(), "Button1")->click();

    // Only the repetition is typed again. The first edit must still hold "Bir" for the two to
    // match.
    child<QLineEdit>(form, "uPass2")->setText(QStringLiteral("Bir"));
    child<QPushButton>(form, "Button1")->click();
    settle();
    EXPECT_TRUE(visible<AdminPasswordForm>().isEmpty());
    // A new object loaded from the file, so it proves that the password was saved and not just
    // kept in memory.
    ClientSettings s(home.dm().settingsPath());
    s.load();
    EXPECT_TRUE(s.verifyAdminPassword(QStringLiteral("BIR")));
    EXPECT_TRUE(login.isVisible());
}

TEST_F(ShellWindows, RegisteredScreensOpenAndReportTheirResult)
{
    // Follows the dialog without owning it, and turns null once the dialog is deleted. The last
    // part of the test depends on that.
    QPointer<QDialog> shown;
    // ManualSend already has a window from registerShellScreens(). Adding it again replaces that
    // entry, so the dialog made here is the one that opens.
    registry.add(ShellScreen::ManualSend, ScreenRegistry::dialog([&](QWidget* parent) {
                     shown = new QDialog(parent);
                     return shown.data();
                 }));
    QWidget owner;
    int result = -1;
    // Filled beforehand, so that the empty map at the end can only come from the callback.
    QVariantMap values{{QStringLiteral("stale"), 1}};
    registry.open(ShellScreen::ManualSend, &owner, [&](int r, const QVariantMap& v) {
        result = r;
        values = v;
    });
    settle();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isVisible());
    shown->accept();
    settle();
    EXPECT_EQ(result, QDialog::Accepted);
    // This screen was added without a function that reads values from the form, so the callback
    // gets an empty map along with the result.
    EXPECT_TRUE(values.isEmpty());
    // The dialog is deleted after reporting, not when its parent goes: owner is still alive here.
    EXPECT_TRUE(shown.isNull());
    EXPECT_TRUE(registry.has(ShellScreen::Settings));
    EXPECT_TRUE(registry.has(ShellScreen::PriceCheck));
}

TEST_F(ShellWindows, EveryScreenAMenuCanNameHasAWindowBehindIt)
{
    // No button of the client answers with the "not available" notice
    // (ActivityReport is the last name).
    for (int i = 0; i <= int(ShellScreen::ActivityReport); ++i) {
        const auto screen = static_cast<ShellScreen>(i);
        EXPECT_TRUE(registry.has(screen)) << shellScreenCaption(screen).toStdString();
    }
}

TEST_F(ShellWindows, ScreensTakeArgumentsAndHandBackValues)
{
    QPointer<QDialog> shown;
    // This form of dialog() takes two functions: the first builds the window from the arguments,
    // the second reads the answer from the window once it is finished.
    registry.add(ShellScreen::PrintDialog,
                 ScreenRegistry::dialog(
                     [&](QWidget* parent, const QVariantMap& args) {
                         const PrintDialogRequest request = PrintDialogRequest::fromArgs(args);
                         shown = new QDialog(parent);
                         // The window carries the arguments where the test can see them: the
                         // number as its name and the type as a property.
                         shown->setObjectName(QString::number(request.kartNo));
                         shown->setProperty("kind", int(request.faturaType));
                         return shown.data();
                     },
                     [](const QDialog& form) {
                         // Built from the name set above, so the number 42 comes back as
                         // "42-printer". That shows the answer was read from this very window
                         // while it still existed.
                         return PrintDialogAnswer{form.objectName() + QStringLiteral("-printer"), true}.toValues();
                     }));
    QWidget owner;
    int result = -1;
    PrintDialogAnswer answer;
    // The request travels as a plain map and is unpacked again in the first function, so both
    // directions of the conversion are checked, and likewise for the answer below.
    registry.open(ShellScreen::PrintDialog,
                  PrintDialogRequest{TPrintType::ptFatura, 42, TFaturaType::ftDepoHareket}.toArgs(), &owner,
                  [&](int r, const QVariantMap& values) {
                      result = r;
                      answer = PrintDialogAnswer::fromValues(values);
                  });
    settle();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->property("kind").toInt(), int(TFaturaType::ftDepoHareket));
    shown->accept();
    settle();
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(answer.device, QStringLiteral("42-printer"));
    EXPECT_TRUE(answer.secure);
}

TEST_F(ShellWindows, UsersAreAddedThroughTheirWindows)
{
    home.insert(QStringLiteral("TBLDEPOLAR"),
                {{QStringLiteral("KARTNO"), 3},
                 {QStringLiteral("KOD"), QStringLiteral("D3")},
                 {QStringLiteral("ACIKLAMA"), QStringLiteral("Araç")}});
    TuserListForm list;
    list.show();
    settle();
    EXPECT_EQ(child<QListWidget>(&list, "list")->count(), 0);
    // With an empty list there is nothing to edit or delete, so adding is the one action offered.
    EXPECT_TRUE(child<QPushButton>(&list, "ekleButton")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&list, "duzeltButton")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&list, "silButton")->isEnabled());

    child<QPushButton>(&list, "ekleButton")->click();
    settle();
    ASSERT_EQ(visible<TuserPropForm>().size(), 1);
    TuserPropForm* user = visible<TuserPropForm>().first();
    child<QLineEdit>(user, "adEdit")->setText(QStringLiteral("Ayşe"));
    child<QLineEdit>(user, "soyadEdit")->setText(QStringLiteral("Kaya"));
    child<QLineEdit>(user, "kullaniciEdit")->setText(QStringLiteral("ayse"));
    child<QLineEdit>(user, "sifreEdit")->setText(QStringLiteral("pw"));

    child<QPushButton>(user, "depoSecButton")->click();
    settle();
    ASSERT_EQ(visible<TdepoSecFrm>().size(), 1);
    TdepoSecFrm* picker = visible<TdepoSecFrm>().first();
    ASSERT_EQ(child<QListWidget>(picker, "list")->count(), 1);
    // A row has to be selected before the button is clicked; the picker hands back the warehouse
    // of the current row.
    child<QListWidget>(picker, "list")->setCurrentRow(0);
    child<QPushButton>(picker, "secButton")->click();
    settle();
    // The choice comes back to the user's form as code and description, in the same shape
    // UserPropLogic gives it.
    EXPECT_EQ(child<QLineEdit>(user, "depoEdit")->text(), QStringLiteral("D3 (Araç)"));

    child<QPushButton>(user, "kaydetButton")->click();
    settle();
    EXPECT_TRUE(visible<TuserPropForm>().isEmpty());
    // The open list must show the new user by itself once the form has closed; the test does not
    // reload it.
    ASSERT_EQ(child<QListWidget>(&list, "list")->count(), 1);
    EXPECT_EQ(child<QListWidget>(&list, "list")->item(0)->text(), QStringLiteral("Ayşe Kaya"));
    EXPECT_TRUE(child<QPushButton>(&list, "duzeltButton")->isEnabled());
    // The key of the chosen warehouse was stored, not the default 1 a user gets without a choice.
    EXPECT_EQ(home.count(QStringLiteral("SELECT DEPOKARTNO FROM TBLPERSONEL")), 3);
}

TEST_F(ShellWindows, SettingsAndSwitchesAreWrittenByKapat)
{
    TayarlarForm settings;
    settings.show();
    settle();
    auto* style = child<QComboBox>(&settings, "STYLE");
    ASSERT_NE(style, nullptr);
    // Choosing a style changes the running application at once, before anything is saved.
    style->setCurrentIndex(3);
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("Colour scheme JET")));
    // Back to the first entry, which has no colour scheme. This is also what gets saved, and it
    // leaves the application shared by the tests without one.
    style->setCurrentIndex(0);
    EXPECT_FALSE(qApp->styleSheet().contains(QStringLiteral("Colour scheme")));
    child<QLineEdit>(&settings, "SERVERIP")->setText(QStringLiteral("192.168.1.9"));
    child<QPushButton>(&settings, "kapatButton")->click();
    settle();

    TyetkilerForm rights;
    rights.show();
    settle();
    const QList<QCheckBox*> switches = rights.findChildren<QCheckBox*>();
    // One box for each entry of rightSwitches(), whose size SwitchListLogicTest also expects to be
    // 35.
    ASSERT_EQ(switches.size(), 35);
    // The first box belongs to KILOMETREKONTROL, the key read back below.
    switches.first()->setChecked(false);
    child<QPushButton>(&rights, "kapatButton")->click();
    settle();

    ClientSettings s(home.dm().settingsPath());
    s.load();
    // Written by the first form and still there after the second has saved to the same file.
    EXPECT_EQ(s.ReadSetting(QStringLiteral("SERVERIP"), {}), QStringLiteral("192.168.1.9"));
    EXPECT_EQ(s.ReadSetting(QStringLiteral("STYLE"), {}), QStringLiteral("0"));
    EXPECT_EQ(s.ReadSetting(QStringLiteral("KILOMETREKONTROL"), {}), QStringLiteral("0"));
    EXPECT_EQ(s.ReadSetting(QStringLiteral("AUTOSEND"), {}), QStringLiteral("1"));
    // The password edit was left alone, so saving the settings kept the password from SetUp().
    EXPECT_TRUE(s.verifyAdminPassword(QStringLiteral("gizli")));
}

} // namespace
