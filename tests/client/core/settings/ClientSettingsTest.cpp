/*
 * Checks how the client's XML settings are located, loaded, changed and saved, and how they turn
 * into the values of a TActiveUser. Tests write a raw file into a temporary folder, then read it
 * through ClientSettings directly, or through TvlDM, which fills the active user and reports
 * problems to a RecordingSink. Changes made with setValue are checked on disk after save, and by a
 * second ClientSettings object that must load them again. The environment variables and the
 * default QLocale belong to the whole process, so the tests that alter them set them again before
 * they end.
 */
#include "client/core/ClientTestSupport.h"

#include "client/core/settings/ClientPaths.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/settings/TActiveUser.h"
#include "secrets/SecretBox.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <functional>
#include <optional>

using vl::client::ClientSettings;
using vl::client::SettingsError;
using vl::client::TActiveUser;
using vl::client::TvlDM;
using vl::test::RecordingSink;

namespace {

// A failed open is recorded but does not stop the caller: the result is then empty, and the
// content checks that follow fail as well.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not the
// calling test. WriteOnly truncates, so a second call on the same path replaces the old content.
// The QFile destructor closes the file, so the bytes can be read as soon as the helper returns.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The TvlDM lives only for this expression and the user is returned by value, so each call reads
// the folder anew. The default argument is evaluated per call, giving every caller without a sink
// of its own a new one. Tests that check messages pass their own.
TActiveUser userFrom(const QString& folder, std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>())
{
    return TvlDM(folder, sink).activeUser();
}

} // namespace

TEST(ClientSettings, HomeFolderComesFromTheEnvironment)
{
    // Kept so that the end of the test can put them back. A null array means the variable was not
    // set, which differs from set but empty, so only non-null values are restored. The checks
    // between are EXPECT, not ASSERT, so a failure still reaches the restoring lines.
    const QByteArray oldHome = qgetenv("VELMORA_HOME");
    const QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME");
    // Both variables are set at first to prove precedence: VELMORA_HOME wins and is used as it
    // stands, less its trailing slash. Once it is removed, XDG_CONFIG_HOME counts, with "/Velmora"
    // appended, and without either the folder lies under ".config" in the home directory.
    qputenv("VELMORA_HOME", "/tmp/velmora-home/");
    qputenv("XDG_CONFIG_HOME", "/tmp/xdg");
    EXPECT_EQ(vl::client::clientHomeFolder(), QStringLiteral("/tmp/velmora-home"));
    qunsetenv("VELMORA_HOME");
    EXPECT_EQ(vl::client::clientHomeFolder(), QStringLiteral("/tmp/xdg/Velmora"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(vl::client::clientHomeFolder(), QDir::homePath() + QStringLiteral("/.config/Velmora"));
    if (!oldHome.isNull())
        qputenv("VELMORA_HOME", oldHome);
    if (!oldXdg.isNull())
        qputenv("XDG_CONFIG_HOME", oldXdg);
}

TEST(ClientSettings, FileIsWrittenAndReadBack)
{
    QTemporaryDir dir;
    const QString path = ClientSettings::fileIn(dir.path());
    // An older file: a key twice, an empty element, a key unknown to this program.
    writeFile(path,
              "<?xml version=\"1.0\"?>\n<VELMORA WEB=\"http://example.org\"><SERVERIP>10.0.0.5</SERVERIP>"
              "<SERVERIP>10.9.9.9</SERVERIP><LOGO/><ESKIAYAR>kalsin</ESKIAYAR></VELMORA>");
    ClientSettings s(path);
    ASSERT_TRUE(s.load());
    EXPECT_EQ(s.ReadSetting(QStringLiteral("SERVERIP"), QStringLiteral("x")), QStringLiteral("10.0.0.5"));
    // An empty element is a present key with an empty value, so ReadSetting must return the empty
    // string and not the caller's default. PORT has no element at all and does get its default.
    EXPECT_TRUE(s.contains(QStringLiteral("LOGO")));
    EXPECT_EQ(s.ReadSetting(QStringLiteral("LOGO"), QStringLiteral("default")), QString());
    EXPECT_EQ(s.ReadSetting(QStringLiteral("PORT"), QStringLiteral("1453")), QStringLiteral("1453"));

    // SERVERIP exists and is changed in place, while PORT is new and goes behind the existing
    // keys. The LOGO text holds '<', '&' and '>', which must be escaped on saving or the file
    // could not be parsed again.
    s.setValue(QStringLiteral("SERVERIP"), QStringLiteral("192.168.1.2"));
    s.setValue(QStringLiteral("PORT"), QStringLiteral("8080"));
    s.setValue(QStringLiteral("LOGO"), QStringLiteral("^GFA,<&>"));
    s.save();

    const QByteArray xml = readFile(path);
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\""));
    // The WEB attribute survives the save, and SERVERIP is still the first child, now indented by
    // four spaces.
    EXPECT_TRUE(xml.contains("<VELMORA WEB=\"http://example.org\">\n    <SERVERIP>192.168.1.2</SERVERIP>"));
    // A key the program does not know keeps its place ahead of the added one; its value is
    // compared after the reload below.
    EXPECT_LT(xml.indexOf("ESKIAYAR"), xml.indexOf("<PORT>"));
    // Masking with the two read bits must leave nothing: neither the group nor other users may
    // read the saved file.
    EXPECT_EQ(QFile(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());

    ClientSettings again(path);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.ReadSetting(QStringLiteral("SERVERIP"), QString()), QStringLiteral("192.168.1.2"));
    EXPECT_EQ(again.ReadSetting(QStringLiteral("PORT"), QString()), QStringLiteral("8080"));
    EXPECT_EQ(again.ReadSetting(QStringLiteral("LOGO"), QString()), QStringLiteral("^GFA,<&>"));
    EXPECT_EQ(again.ReadSetting(QStringLiteral("ESKIAYAR"), QString()), QStringLiteral("kalsin"));

    // A writer that finds no file creates one.
    const QString fresh = ClientSettings::fileIn(dir.path() + QStringLiteral("/new"));
    // The test does not create the folder "new" itself, so it has to exist by the time modify has
    // saved.
    ClientSettings::modify(fresh,
                           [](ClientSettings& w) { w.setValue(QStringLiteral("USEBINAICIIP"), QStringLiteral("1")); });
    EXPECT_TRUE(readFile(fresh).contains("<VELMORA WEB="));
    ClientSettings created(fresh);
    created.load();
    EXPECT_EQ(created.ReadSetting(QStringLiteral("USEBINAICIIP"), QString()), QStringLiteral("1"));

    // Text that is not complete XML and a well-formed document with another root both throw
    // SettingsError. A file that does not exist is no error: load on a new path in the next test
    // passes without an exception.
    writeFile(path, "<VELMORA><SERVERIP>");
    EXPECT_THROW(ClientSettings(path).load(), SettingsError);
    writeFile(path, "<OTHER/>");
    EXPECT_THROW(ClientSettings(path).load(), SettingsError);
}

TEST(ClientSettings, ClearSecretsOfAnOlderFileAreRewrittenProtected)
{
    QTemporaryDir dir;
    const QString path = ClientSettings::fileIn(dir.path());
    writeFile(path,
              "<VELMORA WEB=\"w\"><SIFREHATIRLA>1</SIFREHATIRLA><SIFRE>Gizli-42</SIFRE>"
              "<ADMINPASS>Yonetici9</ADMINPASS></VELMORA>");
    ClientSettings s(path);
    s.load();
    // Clear text is accepted on load, so both passwords work before anything is rewritten.
    EXPECT_EQ(s.rememberedPassword(), QStringLiteral("Gizli-42"));
    // The administrator password is compared without regard to case. Here 'i' must match 'I',
    // which Turkish case rules would not allow, since they pair 'i' with 'İ'.
    EXPECT_TRUE(s.verifyAdminPassword(QStringLiteral("yONETICI9")));
    s.save();

    const QByteArray xml = readFile(path);
    EXPECT_FALSE(xml.contains("Gizli-42"));
    EXPECT_FALSE(xml.contains("Yonetici9"));
    // The two secrets are stored differently: SIFRE is encrypted because its text is needed again,
    // whereas ADMINPASS becomes an Argon2id hash that can only be verified. The key for the former
    // lies in a separate file whose path is derived from the settings path.
    EXPECT_TRUE(xml.contains("<SIFRE>ENC1:"));
    EXPECT_TRUE(xml.contains("<ADMINPASS>$argon2id$"));
    EXPECT_TRUE(QFile::exists(vl::SecretBox::keyFileFor(path)));

    // A new object proves that the protected forms on disk suffice. Ignoring case must not loosen
    // the comparison further: "Yonetici" without the 9 fails.
    ClientSettings again(path);
    again.load();
    EXPECT_EQ(again.rememberedPassword(), QStringLiteral("Gizli-42"));
    EXPECT_TRUE(again.verifyAdminPassword(QStringLiteral("YONETICI9")));
    EXPECT_FALSE(again.verifyAdminPassword(QStringLiteral("Yonetici")));

    // No built-in administrator password: a new file has none, and nothing verifies.
    ClientSettings fresh(ClientSettings::fileIn(dir.path() + QStringLiteral("/fresh")));
    fresh.load();
    EXPECT_FALSE(fresh.hasAdminPassword());
    // A missing password must not be taken for an empty one, so the empty string fails too.
    EXPECT_FALSE(fresh.verifyAdminPassword(QString()));
    EXPECT_FALSE(fresh.verifyAdminPassword(QStringLiteral("QZT580")));
    fresh.setAdminPassword(QStringLiteral("Yeni"));
    fresh.setRememberedPassword(QStringLiteral("hatirla"));
    EXPECT_TRUE(fresh.hasAdminPassword());
    EXPECT_TRUE(fresh.verifyAdminPassword(QStringLiteral("yeni")));
    // The setter protects the value at once, before any save, so ReadSetting returns the encrypted
    // form and only rememberedPassword gives the clear text.
    EXPECT_TRUE(fresh.ReadSetting(QStringLiteral("SIFRE"), QString()).startsWith(QStringLiteral("ENC1:")));
    EXPECT_EQ(fresh.rememberedPassword(), QStringLiteral("hatirla"));
}

TEST(ActiveUser, StartValuesWithoutFileAndDefaultsOfAnEmptyFile)
{
    QTemporaryDir dir;
    // Without a file the start values of TActiveUser stay untouched. They differ from the defaults
    // for absent keys tested below: FYaziciKolonSayisi is 0 here but 40 there, and FAutoSend is
    // false here but true there.
    const TActiveUser none = userFrom(dir.path());
    EXPECT_FALSE(none.FAutoSend);
    EXPECT_FALSE(none.FKilometreKOntrol);
    EXPECT_EQ(none.FYaziciKolonSayisi, 0);
    EXPECT_EQ(none.FFiyatGrubu, 1);
    EXPECT_TRUE(none.FCariFiyatGrubu);
    EXPECT_EQ(none.FDepo, 1);
    EXPECT_EQ(none.FPersonel, 1);

    // A root without children is a valid file, so every key is read and takes its default.
    // FFiyatGrubu becomes 2, the same result a stored 1 gives when one is added, as in the
    // FIYATGRUBU rows of KeysAndRights.
    writeFile(ClientSettings::fileIn(dir.path()), "<VELMORA WEB=\"w\"/>");
    const TActiveUser empty = userFrom(dir.path());
    EXPECT_TRUE(empty.FAutoSend);
    EXPECT_TRUE(empty.FKilometreKOntrol);
    EXPECT_EQ(empty.FYaziciKolonSayisi, 40);
    EXPECT_EQ(empty.FFiyatGrubu, 2);
    EXPECT_TRUE(empty.FFaturaListDetay);
    EXPECT_TRUE(empty.FSepet);
    EXPECT_TRUE(empty.FFazlaTalep);
    EXPECT_FALSE(empty.FYeniStok);
    EXPECT_EQ(empty.FKrediKartTahsilkatFiyatGrubu, 1);
}

TEST(ActiveUser, KeysAndRights)
{
    // Keys are read whatever the locale of the process.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    using Check = std::function<bool(const TActiveUser&)>;
    // The check is a predicate on the whole user, so one table can cover bool, int and double
    // fields, or two fields set by one key.
    struct Case {
        const char* key;
        std::optional<const char*> text; // nullopt: the key is absent
        Check expect;
    };
    // Similar switches follow different rules. AUTOSEND is on only for the exact text "1", so "01"
    // is off, while FATURALISTDETAY compares as a number, so "01" is on and "2" is off. FIYATGRUBU
    // is stored one lower than the field: "3" gives 4. Column counts of 0 or less fall back to 40.
    // "1.75" must be read with '.' as the decimal point even though the default locale is Turkish.
    const Case cases[] = {
        {"AUTOSEND", std::nullopt, [](const TActiveUser& u) { return u.FAutoSend; }},
        {"AUTOSEND", "1", [](const TActiveUser& u) { return u.FAutoSend; }},
        {"AUTOSEND", "true", [](const TActiveUser& u) { return !u.FAutoSend; }},
        {"AUTOSEND", "01", [](const TActiveUser& u) { return !u.FAutoSend; }},
        {"FATURALISTDETAY", "01", [](const TActiveUser& u) { return u.FFaturaListDetay; }},
        {"FATURALISTDETAY", "2", [](const TActiveUser& u) { return !u.FFaturaListDetay; }},
        {"FIYATGRUBU", "0", [](const TActiveUser& u) { return u.FFiyatGrubu == 1; }},
        {"FIYATGRUBU", "3", [](const TActiveUser& u) { return u.FFiyatGrubu == 4; }},
        {"YAZICIKOLONSAYISI", "0", [](const TActiveUser& u) { return u.FYaziciKolonSayisi == 40; }},
        {"YAZICIKOLONSAYISI", "-5", [](const TActiveUser& u) { return u.FYaziciKolonSayisi == 40; }},
        {"YAZICIKOLONSAYISI", "32", [](const TActiveUser& u) { return u.FYaziciKolonSayisi == 32; }},
        {"KREDIKARTKOMISYONU", "1.75", [](const TActiveUser& u) { return u.FKKKomisyon == 1.75; }},
        {"YENIKAYIT", "1", [](const TActiveUser& u) { return u.FYeniStok && u.FYeniCari; }},
        {"CARIFIYATGRUBU", "0", [](const TActiveUser& u) { return !u.FCariFiyatGrubu; }},
        {"STOKINDIRIMYUZDE", "evet", [](const TActiveUser& u) { return !u.FFaturaStokIndirimYuzde; }},
        // Rights: on unless the file says otherwise.
        {"ISKONTOYAP", std::nullopt, [](const TActiveUser& u) { return u.FIskonto; }},
        {"ISKONTOYAP", "0", [](const TActiveUser& u) { return !u.FIskonto; }},
        {"FIYATDEGISTIR", "hayır", [](const TActiveUser& u) { return !u.FFiyatDegis; }},
        {"EKSISATISYAP", "1", [](const TActiveUser& u) { return u.FEksiSatis; }},
        {"FATURASIL", std::nullopt, [](const TActiveUser& u) { return u.FFaturaSil; }},
        {"TAHSILATSIL", "0", [](const TActiveUser& u) { return !u.FTahsilatSil; }},
        {"TARIHDEGISTIR", "0", [](const TActiveUser& u) { return !u.FTarihDegistir; }},
        {"KARLILIKRAPOR", "0", [](const TActiveUser& u) { return !u.FKarlilikRapor; }},
        {"RISKLIMITISATISIPTAL", "1", [](const TActiveUser& u) { return u.FRiskLimitiSatisIptal; }},
        {"BOLGECARILER", "1", [](const TActiveUser& u) { return u.FBolgeCariler; }},
        {"BARKODKLAVYE", "1", [](const TActiveUser& u) { return u.FBarkodKB == 1; }},
        {"CARISIRALAMA", "11", [](const TActiveUser& u) { return u.FCariSirala == 11; }},
        {"BORCVADEGUNU", "45", [](const TActiveUser& u) { return u.FVadeGunu == 45; }},
        {"KILOMETREKONTROL", "0", [](const TActiveUser& u) { return !u.FKilometreKOntrol; }},
    };
    for (const Case& c : cases) {
        // A folder per case keeps one key's file from affecting the next case.
        QTemporaryDir dir;
        QByteArray xml = "<VELMORA WEB=\"w\">";
        if (c.text)
            xml += QByteArray("<") + c.key + ">" + QByteArray(*c.text) + "</" + c.key + ">";
        xml += "</VELMORA>";
        writeFile(ClientSettings::fileIn(dir.path()), xml);
        auto sink = std::make_shared<RecordingSink>();
        EXPECT_TRUE(c.expect(userFrom(dir.path(), sink))) << c.key << " = " << (c.text ? *c.text : "(absent)");
        // Odd but readable texts such as "evet" or "-5" are settled silently; a message would mean
        // that reading had failed.
        EXPECT_TRUE(sink->messages().isEmpty()) << c.key;
    }
    // The default locale is process-wide and would otherwise leak into later tests.
    QLocale::setDefault(QLocale::c());
}

TEST(ActiveUser, ANumberThatIsNotOneStopsTheReadingThere)
{
    QTemporaryDir dir;
    // BORCVADEGUNU comes after AUTOSEND and before FIYATGRUBU in the reading order.
    writeFile(ClientSettings::fileIn(dir.path()),
              "<VELMORA WEB=\"w\"><AUTOSEND>0</AUTOSEND><BORCVADEGUNU>abc</BORCVADEGUNU>"
              "<FIYATGRUBU>3</FIYATGRUBU></VELMORA>");
    auto sink = std::make_shared<RecordingSink>();
    const TActiveUser u = userFrom(dir.path(), sink);
    // The AUTOSEND value read before the bad number stands. Everything after it keeps its start
    // value: FFiyatGrubu stays 1 instead of becoming 4, and FYaziciKolonSayisi stays 0 instead of
    // the default 40.
    EXPECT_FALSE(u.FAutoSend);
    EXPECT_TRUE(u.FCariFiyatGrubu);
    EXPECT_EQ(u.FFiyatGrubu, 1);
    EXPECT_EQ(u.FYaziciKolonSayisi, 0);
    ASSERT_EQ(sink->messages().size(), 1);
    EXPECT_TRUE(sink->messages().first().contains(QStringLiteral("BORCVADEGUNU")));

    // A damaged file is reported and the start values stand.
    writeFile(ClientSettings::fileIn(dir.path()), "<VELMORA><AUTOSEND>1");
    // Cleared so that the count below covers only the damaged file. Its AUTOSEND element is
    // complete and says 1, yet FAutoSend stays false: nothing is taken from a file that does not
    // parse as a whole.
    sink->clear();
    EXPECT_FALSE(userFrom(dir.path(), sink).FAutoSend);
    EXPECT_EQ(sink->messages().size(), 1);
}

TEST(ActiveUser, ServerAddressKeyFollowsTheBuildingSwitch)
{
    TActiveUser u;
    EXPECT_EQ(vl::client::ServerAddressKey(u), QStringLiteral("SERVERIP"));
    u.FBinaIci = true;
    EXPECT_EQ(vl::client::ServerAddressKey(u), QStringLiteral("SERVERICIP"));

    QTemporaryDir dir;
    writeFile(ClientSettings::fileIn(dir.path()), "<VELMORA WEB=\"w\"><SERVERICIP>10.1.1.1</SERVERICIP></VELMORA>");
    TvlDM dm(dir.path(), std::make_shared<RecordingSink>());
    // The change is made on the user held by dm, so the next activeUser call shows it and the key
    // switches to SERVERICIP. The value then comes from the file in the same folder.
    dm.updateActiveUser([](TActiveUser& user) { user.FBinaIci = true; });
    EXPECT_EQ(dm.ReadSetting(vl::client::ServerAddressKey(dm.activeUser()), QString()), QStringLiteral("10.1.1.1"));
}
