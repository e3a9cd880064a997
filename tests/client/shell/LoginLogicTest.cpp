/*
 * Checks who may sign in and what a sign-in leaves behind, running LoginLogic against a ClientHome
 * that supplies the data module, its settings file and its database. The fixture's prepare()
 * stores an administrator password, reopens the home and inserts one salesperson and one customer
 * balance; a test then signs in and examines the returned Result, the active user, the log table
 * and the saved settings. Tests that skip prepare() start without an administrator password. Two
 * further groups cover signing in with no database and what the Enter key does in each field.
 */
#include "client/shell/LoginLogic.h"
#include "client/core/ClientTestSupport.h"
#include "client/core/db/DbError.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/settings/StyleNames.h"
#include "client/shell/AdminPasswordSetup.h"
#include "secrets/PasswordHash.h"
#include "secrets/SecretBox.h"

#include <gtest/gtest.h>

using namespace vl::client;
using vl::test::ClientHome;
using Kind = LoginLogic::Result::Kind;

namespace {

// One text serves both an unknown name and a wrong password, so a refusal does not tell which of
// the two was wrong. The comparison is exact, including the \r that splits the message into two
// lines.
const QString kWrongUser = QStringLiteral("Yanlış Kullanıcı Adı / Şifresi\rLütfen Kontrol Edip Tekrar Deneyin");
const QString kWrongKm = QStringLiteral("Yanlış Araç Kilometresi\rLütfen Kontrol Edip Tekrar Deneyin");

// Goes through modify(), which leaves the keys not listed here as they were. The style test
// depends on that: it writes USEBINAICIIP once and still expects it to be 1 after several later
// writes of STYLE.
void writeSettings(ClientHome& home, const QList<QPair<QString, QString>>& values)
{
    ClientSettings::modify(home.dm().settingsPath(), [&](ClientSettings& s) {
        for (const auto& v : values)
            s.setValue(v.first, v.second);
    });
}

// Loads a new object from the file, so a test sees what was really saved. The result is a
// snapshot: after another sign-in it must be read again.
ClientSettings readSettings(ClientHome& home)
{
    ClientSettings s(home.dm().settingsPath());
    s.load();
    return s;
}

// GoogleTest builds a new fixture for each test, so every test has its own home and clock and none
// depends on rows or settings left by another.
class Login : public ::testing::Test {
protected:
    // kilometre: the KILOMETREKONTROL switch of the settings file.
    void prepare(bool kilometre)
    {
        ClientSettings::modify(home.dm().settingsPath(), [&](ClientSettings& s) {
            s.setAdminPassword(QStringLiteral("Gizli123"));
            s.setValue(QStringLiteral("KILOMETREKONTROL"), kilometre ? QStringLiteral("1") : QStringLiteral("0"));
        });
        // Reopening comes after the settings are written, so that the data module picks up
        // KILOMETREKONTROL; the kilometre test asserts FKilometreKOntrol before it relies on this.
        home.reopen();
        // The numbers differ from column to column, so a value copied into the wrong field of the
        // active user shows up in the salesperson test. The password goes in as a hash, never as
        // plain text.
        home.insert(QStringLiteral("TBLPERSONEL"),
                    {{QStringLiteral("AD"), QStringLiteral("Ali")},
                     {QStringLiteral("SOYAD"), QStringLiteral("Veli")},
                     {QStringLiteral("KULLANICIADI"), QStringLiteral("ali")},
                     {QStringLiteral("PASSWORD"), vl::hashLoginPassword(QStringLiteral("Sifre1"))},
                     {QStringLiteral("KARTNO"), 7},
                     {QStringLiteral("DEPOKARTNO"), 2},
                     {QStringLiteral("KASAKARTNO"), 3},
                     {QStringLiteral("ARACKAPASITE"), 1500.5},
                     {QStringLiteral("BELGEBASLIK"), QStringLiteral("AB")},
                     {QStringLiteral("FATURANO"), 100},
                     {QStringLiteral("TAHSILATNO"), 50},
                     {QStringLiteral("MAXISKONTO"), 12.5},
                     {QStringLiteral("SATISLIMITI"), 5000}});
        // The third decimal is there to make rounding visible: 250.256 must arrive in the active
        // user as 250.26.
        home.insert(QStringLiteral("TBLCARI"), {{QStringLiteral("KARTNO"), 1}, {QStringLiteral("BAKIYE"), 250.256}});
    }

    // Each call builds a new LoginLogic, so whatever must last from one sign-in to the next has to
    // live in the data module, the settings file or the database. An omitted kilometre is passed
    // as an empty text.
    LoginLogic::Result signIn(const QString& user, const QString& password, const QString& km = {},
                              bool remember = false, bool binaIci = false)
    {
        LoginLogic logic(home.dm());
        return logic.signIn(user, password, km, remember, binaIci);
    }

    // Counts the log rows of one module for the test's day. The clock stands at 09:30, yet the
    // rows are looked up at 00:00, because TARIH holds the day without the time.
    qint64 kilometreRows(int modul)
    {
        return home.count(
            QStringLiteral("SELECT COUNT(*) FROM TBLLOG WHERE MODUL = %1 AND TARIH = '2024-03-15 00:00'").arg(modul));
    }

    // Declared before home, so the clock is already set while the home is built and is released
    // only after the home is gone.
    vl::test::ClockAt clock{QDateTime(QDate(2024, 3, 15), QTime(9, 30), Qt::UTC)};
    ClientHome home;
};

// The stored password is "Gizli123", and the name is the default "admin"; both must match in any
// mix of case. The in-building choice passed to signIn() must reach the active user for an
// administrator too.
TEST_F(Login, AdministratorSignsInWhateverTheCase)
{
    prepare(false);
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("admin"), QStringLiteral("gizli123")},
        {QStringLiteral("ADMIN"), QStringLiteral("GIZLI123")},
        {QStringLiteral("Admin"), QStringLiteral("Gizli123")},
    };
    for (const auto& [user, password] : cases) {
        const LoginLogic::Result r = signIn(user, password, {}, false, true);
        EXPECT_EQ(r.kind, Kind::Administrator) << user.toStdString() << ' ' << password.toStdString();
        EXPECT_TRUE(home.dm().activeUser().FBinaIci);
    }
    // The administrator's name comes from ADMINUSER when set.
    writeSettings(home, {{QStringLiteral("ADMINUSER"), QStringLiteral("Yonetici")}});
    // The new name works without reopening the home, so the sign-in reads ADMINUSER from the
    // current settings. It replaces the default name instead of adding to it, which is why "admin"
    // is refused on the next line.
    EXPECT_EQ(signIn(QStringLiteral("yonetici"), QStringLiteral("gizli123")).kind, Kind::Administrator);
    EXPECT_EQ(signIn(QStringLiteral("admin"), QStringLiteral("gizli123")).kind, Kind::Refused);
}

TEST_F(Login, SalespersonSignsInWhateverTheCaseAndFillsTheActiveUser)
{
    prepare(false);
    for (const auto& [user, password] : QList<QPair<QString, QString>>{
             {QStringLiteral("ali"), QStringLiteral("Sifre1")},
             {QStringLiteral("ALI"), QStringLiteral("sifre1")},
             {QStringLiteral("Ali"), QStringLiteral("SIFRE1")},
         }) {
        EXPECT_EQ(signIn(user, password).kind, Kind::Salesperson)
            << user.toStdString() << ' ' << password.toStdString();
    }
    // Taken after the last of the three sign-ins; the values below are those prepare() put into
    // the database.
    const TActiveUser u = home.dm().activeUser();
    EXPECT_EQ(u.FPersonel, 7);
    EXPECT_EQ(u.FDepo, 2);
    EXPECT_EQ(u.FKasa, 3);
    // AD and SOYAD are joined by one space.
    EXPECT_EQ(u.FPersonelAdi, QStringLiteral("Ali Veli"));
    EXPECT_DOUBLE_EQ(u.FAracKapasite, 1500.5);
    EXPECT_EQ(u.FBelgeBaslik, QStringLiteral("AB"));
    EXPECT_EQ(u.FFaturaNo, 100);
    EXPECT_EQ(u.FTahsilatNo, 50);
    EXPECT_DOUBLE_EQ(u.FMaxIskonto, 12.5);
    EXPECT_DOUBLE_EQ(u.FSatisLimiti, 5000);
    // This figure comes from TBLCARI and not from the salesperson's own row, and it is rounded to
    // two decimals: 250.256 becomes 250.26.
    EXPECT_DOUBLE_EQ(u.FBolgeBakiye, 250.26);
}

TEST_F(Login, WrongNameOrPasswordIsRefusedAndChangesNothing)
{
    prepare(false);
    // A copy, so the comparison after the loop still holds the state from before the first
    // attempt.
    const TActiveUser before = home.dm().activeUser();
    // Besides a plain wrong password, the list tries an empty one, the surname "veli" in place of
    // the user name, and the salesperson's password under the administrator's name. Each must end
    // in the same title and text.
    for (const auto& [user, password] : QList<QPair<QString, QString>>{
             {QStringLiteral("ali"), QStringLiteral("yanlis")},
             {QStringLiteral("ali"), QString()},
             {QStringLiteral("veli"), QStringLiteral("Sifre1")},
             {QStringLiteral("admin"), QStringLiteral("Sifre1")},
             {QStringLiteral("admin"), QString()},
             // The stored hash itself is not a password.
             {QStringLiteral("ali"),
              home.dm().GetDBValue(QStringLiteral("SELECT PASSWORD FROM TBLPERSONEL"), {}).toString()},
         }) {
        const LoginLogic::Result r = signIn(user, password);
        EXPECT_EQ(r.kind, Kind::Refused) << user.toStdString();
        EXPECT_EQ(r.title, QStringLiteral("Hata"));
        EXPECT_EQ(r.text, kWrongUser);
    }
    EXPECT_EQ(home.dm().activeUser().FPersonel, before.FPersonel);
    // The log is checked as well as the active user, because a successful sign-in may write a
    // kilometre row there and a refused one must write nothing.
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM TBLLOG")), 0);
}

// Leaves out prepare(), so no administrator password exists yet. Until one is stored, the name
// "admin" must be refused with an empty password as with any other.
TEST_F(Login, NoBuiltInAdministratorPassword)
{
    // A new installation: no settings file, no password.
    const AdminPasswordSetup setup(home.dm().settingsPath());
    EXPECT_TRUE(setup.needed());
    EXPECT_EQ(signIn(QStringLiteral("admin"), QString()).kind, Kind::Refused);
    EXPECT_EQ(signIn(QStringLiteral("admin"), QStringLiteral("QZT580")).kind, Kind::Refused);

    EXPECT_EQ(AdminPasswordSetup::check(QString(), QString()), QStringLiteral("Yönetici Şifresi Boş Olamaz"));
    EXPECT_EQ(AdminPasswordSetup::check(QStringLiteral("abc1"), QStringLiteral("abc2")),
              QStringLiteral("Girilen Şifreler Aynı Değil\rLütfen Tekrar Deneyin"));
    // store() applies the same rule as check() but throws when the two entries differ, before
    // saving anything; needed() therefore still answers true on the next line.
    EXPECT_THROW(setup.store(QStringLiteral("abc1"), QStringLiteral("abc2")), std::invalid_argument);
    EXPECT_TRUE(setup.needed());

    setup.store(QStringLiteral("Yeni!Sifre"), QStringLiteral("Yeni!Sifre"));
    // The same setup object now gives the opposite answer, so needed() looks at the stored state
    // each time and does not remember its first result.
    EXPECT_FALSE(setup.needed());
    const QString stored = readSettings(home).ReadSetting(QStringLiteral("ADMINPASS"), QString());
    // Only a hash may reach the file. The next check also searches for a readable part of the
    // password in any case, since the text might have been stored after its case was changed.
    EXPECT_TRUE(vl::looksLikePasswordHash(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("Sifre"), Qt::CaseInsensitive));
    EXPECT_EQ(signIn(QStringLiteral("admin"), QStringLiteral("yeni!sifre")).kind, Kind::Administrator);
}

TEST_F(Login, KilometreReadingOncePerDay)
{
    prepare(true);
    ASSERT_TRUE(home.dm().activeUser().FKilometreKOntrol);
    // An empty text, zero and a negative number share one message: a reading has to be above zero.
    for (const QString& km : {QString(), QStringLiteral("0"), QStringLiteral("-5")}) {
        const LoginLogic::Result r = signIn(QStringLiteral("ali"), QStringLiteral("Sifre1"), km);
        EXPECT_EQ(r.kind, Kind::Refused) << km.toStdString();
        EXPECT_EQ(r.text, kWrongKm);
    }
    // Text that is no number gets its own message, which names the field and quotes the input.
    const LoginLogic::Result notNumber = signIn(QStringLiteral("ali"), QStringLiteral("Sifre1"), QStringLiteral("abc"));
    EXPECT_EQ(notNumber.kind, Kind::Refused);
    EXPECT_EQ(notNumber.text, QStringLiteral("Araç Kilometresi: \"abc\" geçerli bir sayı değil."));
    // The refused attempts must leave no row, as a row for today is what lets later sign-ins pass
    // without a reading.
    EXPECT_EQ(kilometreRows(998), 0);

    // The comma groups thousands and the point marks decimals, so "12,500.5" is stored as 12500.5.
    EXPECT_EQ(signIn(QStringLiteral("ali"), QStringLiteral("Sifre1"), QStringLiteral("12,500.5")).kind,
              Kind::Salesperson);
    EXPECT_EQ(kilometreRows(998), 1);
    EXPECT_DOUBLE_EQ(home.number(QStringLiteral("SELECT ISLEMTUTARI FROM TBLLOG WHERE MODUL = 998")), 12500.5);
    // count() returns the single integer a query yields, so here it fetches a column value: the
    // salesperson's KARTNO 7, and on the next line the CARIID used for rows that belong to no
    // customer.
    EXPECT_EQ(home.count(QStringLiteral("SELECT PLASIYER FROM TBLLOG WHERE MODUL = 998")), 7);
    EXPECT_EQ(home.count(QStringLiteral("SELECT CARIID FROM TBLLOG WHERE MODUL = 998")), -999999);
    EXPECT_FALSE(home.dm().activeUser().FGunKapali);

    // The second sign-in of the day asks for nothing.
    EXPECT_EQ(signIn(QStringLiteral("ali"), QStringLiteral("Sifre1")).kind, Kind::Salesperson);
    // The same empty reading was refused earlier in this test. It passes now because today's row
    // exists, and no second row is added.
    EXPECT_EQ(kilometreRows(998), 1);

    // After the day close the next sign-in sees the day closed.
    home.dm().saveLog(0, 999, 7, -999999, 12600, 0, 0, 0);
    EXPECT_EQ(signIn(QStringLiteral("ali"), QStringLiteral("Sifre1")).kind, Kind::Salesperson);
    // A closed day does not block the sign-in. The flag is worked out anew at each sign-in from
    // the log row with module 999, so it was still false before that row was written.
    EXPECT_TRUE(home.dm().activeUser().FGunKapali);
}

TEST_F(Login, PreferencesAreSavedAfterSignIn)
{
    prepare(false);
    // "Hatırla" keeps the salesperson's password, protected.
    signIn(QStringLiteral("ali"), QStringLiteral("Sifre1"), {}, true, true);
    ClientSettings s = readSettings(home);
    EXPECT_EQ(s.ReadSetting(QStringLiteral("SIFREHATIRLA"), {}), QStringLiteral("1"));
    // The remembered password is protected in a way that can be undone, unlike the login hash,
    // because the sign-in form needs the plain text back.
    EXPECT_TRUE(vl::SecretBox::isProtected(s.ReadSetting(QStringLiteral("SIFRE"), {})));
    EXPECT_EQ(s.rememberedPassword(), QStringLiteral("Sifre1"));
    EXPECT_EQ(s.ReadSetting(QStringLiteral("USEBINAICIIP"), {}), QStringLiteral("1"));

    // Unticked keeps what was remembered; the in-building choice follows the box.
    signIn(QStringLiteral("ali"), QStringLiteral("Sifre1"), {}, false, false);
    s = readSettings(home);
    // Unticking the box does not erase the earlier password, whereas USEBINAICIIP is rewritten at
    // each sign-in and goes from 1 to 0 here.
    EXPECT_EQ(s.rememberedPassword(), QStringLiteral("Sifre1"));
    EXPECT_EQ(s.ReadSetting(QStringLiteral("USEBINAICIIP"), {}), QStringLiteral("0"));

    // The administrator's password is never remembered.
    signIn(QStringLiteral("admin"), QStringLiteral("Gizli123"), {}, true, true);
    s = readSettings(home);
    // Although the box was ticked, the salesperson's password survives the administrator's
    // sign-in. The in-building choice is still saved, back to 1.
    EXPECT_EQ(s.rememberedPassword(), QStringLiteral("Sifre1"));
    EXPECT_EQ(s.ReadSetting(QStringLiteral("USEBINAICIIP"), {}), QStringLiteral("1"));

    LoginLogic logic(home.dm());
    const LoginLogic::ShowState state = logic.prepareShow();
    EXPECT_EQ(state.rememberedPassword, QStringLiteral("Sifre1"));
    EXPECT_TRUE(state.binaIci);
    EXPECT_TRUE(state.error.isEmpty());
}

TEST_F(Login, ShowingReadsStyleAndStopsAtABadOne)
{
    prepare(false);
    struct Case {
        const char* style;
        bool ok;
        const char* name;
    };
    // An empty STYLE falls back to DIAMOND, while zero and negative numbers are a valid choice
    // with an empty name. Numbers 1 to 6 pick a named style; 7 lies past the end and "x" is no
    // number, so both give an error.
    const Case cases[] = {
        {"", true, "DIAMOND"}, {"0", true, ""},          {"-2", true, ""}, {"1", true, "CORALCRYSTAL"},
        {"5", true, "VAPOR"},  {"6", true, "METROBLUE"}, {"7", false, ""}, {"x", false, ""}};
    // Written once, ahead of the loop, so when binaIci comes back false for a bad style the only
    // cause is that prepareShow() stopped before reading it.
    writeSettings(home, {{QStringLiteral("USEBINAICIIP"), QStringLiteral("1")}});
    for (const Case& c : cases) {
        writeSettings(home, {{QStringLiteral("STYLE"), QString::fromLatin1(c.style)}});
        LoginLogic logic(home.dm());
        const LoginLogic::ShowState state = logic.prepareShow();
        EXPECT_EQ(state.error.isEmpty(), c.ok) << c.style;
        if (c.ok) {
            EXPECT_TRUE(state.styleChosen);
            EXPECT_EQ(state.styleName, QString::fromLatin1(c.name)) << c.style;
            EXPECT_TRUE(state.binaIci);
        } else {
            // The rest of the preferences is skipped.
            EXPECT_FALSE(state.binaIci) << c.style;
        }
    }
    EXPECT_EQ(settingsStyleName(0), QString());
    EXPECT_EQ(settingsStyleName(4), QStringLiteral("STERLING"));
    EXPECT_EQ(settingsStyleName(-1), QString());
    EXPECT_EQ(styleResourceName(QStringLiteral("JET")), QStringLiteral("WJET"));
}

// The administrator is checked against the settings file alone and can sign in without a database.
// A salesperson needs the personnel table, so the failed query must surface as DbError and a
// message, not as a refusal that looks like a wrong password.
TEST(LoginWithoutDatabase, SalespersonQueryFailsVisiblyAdministratorStillSignsIn)
{
    ClientHome home(false);
    ClientSettings::modify(home.dm().settingsPath(),
                           [](ClientSettings& s) { s.setAdminPassword(QStringLiteral("pw")); });
    LoginLogic logic(home.dm());
    logic.prepareShow();
    EXPECT_FALSE(home.dm().isConnected());
    EXPECT_THROW(logic.signIn(QStringLiteral("ali"), QStringLiteral("x"), {}, false, false), DbError);
    EXPECT_FALSE(home.sink().messages().isEmpty());
    EXPECT_EQ(logic.signIn(QStringLiteral("ADMIN"), QStringLiteral("PW"), {}, false, false).kind, Kind::Administrator);
}

// Each function receives the text of the other field: Enter in the name or kilometre box looks at
// the password, and Enter in the password box looks at the name. If that text is missing the focus
// moves there, otherwise the sign-in starts. A password of blanks counts as missing.
TEST(LoginKeys, EnterMovesOnOrSignsIn)
{
    using A = LoginLogic::EnterAction;
    EXPECT_EQ(LoginLogic::enterInNameOrKilometre(QStringLiteral("  ")), A::FocusPassword);
    EXPECT_EQ(LoginLogic::enterInNameOrKilometre(QStringLiteral("x")), A::SignIn);
    EXPECT_EQ(LoginLogic::enterInPassword(QString()), A::FocusName);
    EXPECT_EQ(LoginLogic::enterInPassword(QStringLiteral("ali")), A::SignIn);
}

} // namespace
