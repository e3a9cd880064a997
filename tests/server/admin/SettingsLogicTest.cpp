// The settings window's file handling on a real VELMORA.DAT: defaults, only
// the seven keys changed, and the password kept protected in the form the
// adapter base reads.

#include "admin/SettingsLogic.h"
#include "adapters/base/TvlUniversalDataMod.h"
#include "admin/SettingsRefusedError.h"
#include "settings/IniFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace vl::server;

namespace {

// gtest builds a new fixture object for each test, so every test starts in an empty directory of
// its own, which QTemporaryDir removes again when the fixture goes.
class Settings : public ::testing::Test {
protected:
    QString file() const { return m_dir.filePath(QStringLiteral("VELMORA.DAT")); }
    // WriteOnly truncates, so each call replaces the whole file. The QFile closes when the
    // function ends, which puts the text on disk before any SettingsLogic opens it.
    void write(const QByteArray& text)
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // A file that can't be opened reads as empty bytes, so a comparison with a non-empty text
    // fails as it should.
    QByteArray bytes() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Loads the file afresh on each call, so the answer is what stands on disk and not what a
    // SettingsLogic still holds in memory.
    QString value(const char* section, const char* key) const
    {
        vl::IniFile ini(file());
        ini.load();
        return ini.value(QString::fromLatin1(section), QString::fromLatin1(key));
    }

    QTemporaryDir m_dir;
};

// The adapter base's reading of the settings, with the password it opened.
class PasswordReader : public TvlUniversalDataMod {
public:
    using TvlUniversalDataMod::TvlUniversalDataMod;
    QString erpName() const override { return QStringLiteral("TEST"); }
    ErpDialect dialect() const override { return ErpDialect::Firebird; }
    const QString& password() const { return FPassword; }
};

} // namespace

TEST_F(Settings, MissingPortShowsTheDefaultAndSavingWritesIt)
{
    // There is no SERVER section at all, so saving the untouched values has to create both the
    // section and its PORT key.
    write("; the server's settings\r\n[DATABASE]\r\nSERVER=erp-host\r\n");
    SettingsLogic logic(m_dir.path());
    const ServerSettingsValues v = logic.load();
    EXPECT_EQ(v.port, QStringLiteral("1453"));
    EXPECT_EQ(v.server, QStringLiteral("erp-host"));
    logic.save(v);
    EXPECT_EQ(value("SERVER", "PORT"), QStringLiteral("1453"));
}

TEST_F(Settings, NotSavingLeavesTheFileAsItWas)
{
    const QByteArray before = "[SERVER]\r\nPORT=80\r\n[DATABASE]\r\nUSER=sa\r\n";
    write(before);
    SettingsLogic logic(m_dir.path());
    ServerSettingsValues v = logic.load();
    // Only the copy in v changes. The file lacks most of the seven keys, so a load() that filled
    // in defaults on disk would already show in the byte comparison.
    v.port = QStringLiteral("9999");
    EXPECT_EQ(bytes(), before);
}

TEST_F(Settings, OnlyTheSevenKeysChange)
{
    // Each section holds something that must survive: APIKEY stands beside PORT, and CHECKBELGE
    // beside DONEMADI, while GENEL has none of the edited keys.
    write("; kept comment\r\n[SERVER]\r\nPORT=80\r\nAPIKEY=ENC1:abc\r\n[GENEL]\r\nERP=4M1A\r\n[DATABASE]\r\n"
          "DONEMADI=2026\r\nCHECKBELGE=0\r\n");
    SettingsLogic logic(m_dir.path());
    ServerSettingsValues v = logic.load();
    v.port = QStringLiteral("8080");
    // Letters outside ASCII must come back equal after being written and read again.
    v.donemAdi = QStringLiteral("Dönem Ç");
    v.firmaAdi = QStringLiteral("Firma A.Ş.");
    logic.save(v);
    const QString text = QString::fromUtf8(bytes());
    EXPECT_TRUE(text.contains(QStringLiteral("; kept comment")));
    EXPECT_EQ(value("SERVER", "APIKEY"), QStringLiteral("ENC1:abc"));
    EXPECT_EQ(value("GENEL", "ERP"), QStringLiteral("4M1A"));
    EXPECT_EQ(value("DATABASE", "CHECKBELGE"), QStringLiteral("0"));
    EXPECT_EQ(value("SERVER", "PORT"), QStringLiteral("8080"));
    EXPECT_EQ(value("DATABASE", "DONEMADI"), QStringLiteral("Dönem Ç"));
    EXPECT_EQ(value("DATABASE", "FIRMAADI"), QStringLiteral("Firma A.Ş."));
}

TEST_F(Settings, APortTheStartWouldRefuseIsNotSaved)
{
    const QByteArray before = "[SERVER]\r\nPORT=80\r\n[DATABASE]\r\nUSER=sa\r\n";
    // Accepted are whole numbers from 0 to 65535, with spaces around them allowed: " 8080 " is
    // stored as "8080", while 65536 is one too many.
    const struct {
        const char* port;
        bool saved;
    } cases[] = {
        {"abc", false},   {"", false}, {"  ", false},   {"12.5", false},  {"-1", false}, {"65536", false},
        {"8080x", false}, {"1", true}, {"65535", true}, {" 8080 ", true}, {"0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        // Written anew for each case, because an accepted port changes the file.
        write(before);
        SettingsLogic logic(m_dir.path());
        ServerSettingsValues v = logic.load();
        v.port = QString::fromLatin1(c.port);
        // A second changed value shows that a refusal holds back the whole save: if USER were
        // written without the port, the bytes would differ from before.
        v.user = QStringLiteral("changed");
        if (c.saved) {
            EXPECT_TRUE(SettingsLogic::refusal(v).isEmpty());
            logic.save(v);
            EXPECT_EQ(value("SERVER", "PORT"), v.port.trimmed());
            continue;
        }
        const QString refusal = SettingsLogic::refusal(v);
        // The message quotes the port as typed, spaces included. Only its beginning is compared,
        // so the explanation after it may vary.
        EXPECT_TRUE(refusal.startsWith(QStringLiteral("Server Port \"%1\" geçerli bir port değil").arg(v.port)))
            << refusal.toStdString();
        EXPECT_THROW(logic.save(v), SettingsRefusedError);
        EXPECT_EQ(bytes(), before);
    }
}

TEST_F(Settings, AMissingFileIsCreatedWithTheSevenKeys)
{
    SettingsLogic logic(m_dir.path());
    // No file was written first, so load() has to supply values that save() accepts, among them a
    // valid port.
    logic.save(logic.load());
    vl::IniFile ini(file());
    ASSERT_TRUE(ini.load());
    // Lists compare in order, so this fixes the sequence of the keys as well as their number: one
    // here and six under DATABASE.
    EXPECT_EQ(ini.keys(QStringLiteral("SERVER")), QStringList{QStringLiteral("PORT")});
    EXPECT_EQ(ini.keys(QStringLiteral("DATABASE")),
              QStringList({QStringLiteral("SERVER"), QStringLiteral("USER"), QStringLiteral("PASSWORD"),
                           QStringLiteral("DATABASE"), QStringLiteral("FIRMAADI"), QStringLiteral("DONEMADI")}));
}

TEST_F(Settings, ATypedPasswordIsStoredProtectedAndAnEmptyFieldKeepsIt)
{
    SettingsLogic logic(m_dir.path());
    ServerSettingsValues v = logic.load();
    EXPECT_FALSE(logic.hasStoredPassword());
    v.password = QStringLiteral("s3cret'pw");
    logic.save(v);
    const QString stored = value("DATABASE", "PASSWORD");
    EXPECT_TRUE(stored.startsWith(QStringLiteral("ENC1:")));
    EXPECT_FALSE(bytes().contains("s3cret"));
    // The prefix alone would not prove that the password can be recovered; the adapter base has to
    // open it to the typed text, apostrophe included.
    EXPECT_EQ(PasswordReader(m_dir.path()).password(), QStringLiteral("s3cret'pw"));

    ServerSettingsValues again = logic.load();
    EXPECT_TRUE(logic.hasStoredPassword());
    EXPECT_TRUE(again.password.isEmpty()) << "no secret reaches the window";
    again.user = QStringLiteral("other");
    logic.save(again);
    // The very same stored text is expected, so an empty field leaves the key alone instead of
    // protecting an empty password.
    EXPECT_EQ(value("DATABASE", "PASSWORD"), stored);
}
