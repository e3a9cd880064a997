/*
 * Checks how the server's API key is taken from the settings file and how a key sent by a client
 * is compared with it. The file tests write settings into a temporary directory, load them, call
 * fromSettings and then read the settings and the log back from disk. The matching test builds its
 * keys directly and needs no files.
 */
#include "remote/ApiKey.h"
#include "core/ServerLog.h"

#include "secrets/SecretBox.h"
#include "settings/IniFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using vl::IniFile;
using vl::ServerLog;
using vl::server::ApiKey;

namespace {

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class ApiKeyTest : public ::testing::Test {
protected:
    // Must stay declared before the two paths, which are initialised from it in order of
    // declaration.
    QTemporaryDir dir;
    QString settingsPath = dir.filePath(QStringLiteral("VELMORA.DAT"));
    QString logPath = dir.filePath(QStringLiteral("vlServer.log"));

    void writeSettings(const QByteArray& text)
    {
        QFile f(settingsPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

} // namespace

TEST_F(ApiKeyTest, MissingKeyIsGeneratedStoredProtectedAndNeverLogged)
{
    writeSettings("[SERVER]\nPORT=1453\n");
    IniFile settings(settingsPath);
    settings.load();
    ServerLog log(logPath);
    const ApiKey key = ApiKey::fromSettings(settings, log);

    EXPECT_GE(key.value().size(), 40);
    // A second IniFile shows what reached the disk, not what the first one holds in memory.
    IniFile reread(settingsPath);
    reread.load();
    const QString stored = reread.value(QStringLiteral("SERVER"), QStringLiteral("APIKEY"));
    EXPECT_TRUE(vl::SecretBox::isProtected(stored));
    // The key file is found from the settings path, so that path is enough to open the stored
    // value again.
    EXPECT_EQ(vl::SecretBox(vl::SecretBox::keyFileFor(settingsPath)).reveal(stored), key.value());
    EXPECT_EQ(reread.value(QStringLiteral("SERVER"), QStringLiteral("PORT")), QStringLiteral("1453"));

    const QString logText = readAll(logPath);
    // Also proves that the log could be read; an unreadable file gives empty text, in which the
    // key would be absent anyway.
    EXPECT_TRUE(logText.contains(settingsPath));
    EXPECT_FALSE(logText.contains(key.value()));
    EXPECT_FALSE(readAll(settingsPath).contains(key.value()));

    // The next start reads the same key and changes nothing.
    IniFile again(settingsPath);
    again.load();
    EXPECT_EQ(ApiKey::fromSettings(again, log).value(), key.value());
}

TEST_F(ApiKeyTest, ClearKeyFromTheAdministratorIsRewrittenProtected)
{
    writeSettings("[SERVER]\nAPIKEY=devices-share-this\n");
    IniFile settings(settingsPath);
    settings.load();
    ServerLog log(logPath);
    EXPECT_EQ(ApiKey::fromSettings(settings, log).value(), QStringLiteral("devices-share-this"));
    EXPECT_FALSE(readAll(settingsPath).contains(QStringLiteral("devices-share-this")));
    EXPECT_FALSE(readAll(logPath).contains(QStringLiteral("devices-share-this")));
}

TEST(ApiKey, BearerMatching)
{
    const ApiKey key(QStringLiteral("s3cret"));
    EXPECT_TRUE(key.matches("s3cret"));
    EXPECT_FALSE(key.matches("s3cre"));
    EXPECT_FALSE(key.matches("s3crett"));
    EXPECT_FALSE(key.matches(""));
    EXPECT_TRUE(key.matchesBearer("Bearer s3cret"));
    // The scheme is compared without case, and a blank after the key is dropped.
    EXPECT_TRUE(key.matchesBearer("bearer s3cret "));
    EXPECT_FALSE(key.matchesBearer("Basic s3cret"));
    EXPECT_FALSE(key.matchesBearer("s3cret"));
    EXPECT_FALSE(key.matchesBearer("Bearer "));
    EXPECT_FALSE(key.matchesBearer(""));
    // An empty key matches nothing, not even an empty one sent by a client, although the two are
    // equal.
    EXPECT_FALSE(ApiKey(QString()).matches(""));
}
