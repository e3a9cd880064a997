/*
 * Tests encryption of secrets under a key kept in a file, and the keyed digest that goes with it.
 * The constructor creates the key file when there is none and reads it otherwise, so boxes on the
 * same path share a key and boxes on different paths do not. Each test works in its own temporary
 * directory.
 */
#include "secrets/SecretBox.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using vl::SecretBox;

TEST(SecretBox, ProtectsAndRevealsUnderOneInstallationKey)
{
    QTemporaryDir dir;
    const QString keyFile = SecretBox::keyFileFor(dir.filePath(QStringLiteral("VELMORA.DAT")));
    SecretBox box(keyFile);
    // The mask leaves just the read bits of group and others, and neither may be set.
    EXPECT_EQ(QFile::permissions(keyFile) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());

    const QString stored = box.protect(QStringLiteral("s3cr3t-Şifre"));
    EXPECT_TRUE(SecretBox::isProtected(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("s3cr3t")));
    EXPECT_NE(stored, box.protect(QStringLiteral("s3cr3t-Şifre"))) << "a fresh nonce every time";
    EXPECT_EQ(SecretBox(keyFile).reveal(stored), QStringLiteral("s3cr3t-Şifre")) << "the key file is reused";
    EXPECT_EQ(box.protect(QString()), QString());
}

TEST(SecretBox, ClearTextIsReadOnceAndDamageIsAnError)
{
    QTemporaryDir dir;
    SecretBox box(dir.filePath(QStringLiteral("k1")));
    // A value without the protected form comes back as it is, so settings stored in clear text can
    // still be read.
    EXPECT_EQ(box.reveal(QStringLiteral("plain-old")), QStringLiteral("plain-old"));

    QString stored = box.protect(QStringLiteral("abc"));
    // A character well inside the base64 text: near the end some bits are padding.
    stored[10] = stored.at(10) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_THROW(box.reveal(stored), vl::SecretError);

    SecretBox other(dir.filePath(QStringLiteral("k2")));
    EXPECT_THROW(other.reveal(box.protect(QStringLiteral("abc"))), vl::SecretError);

    // A key file of the wrong length is refused on construction, not silently replaced by a new
    // key.
    QFile broken(dir.filePath(QStringLiteral("k3")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("short");
    broken.close();
    EXPECT_THROW(SecretBox(dir.filePath(QStringLiteral("k3"))), vl::SecretError);
}

TEST(SecretBox, DigestTellsChangesWithoutKeepingTheSecret)
{
    QTemporaryDir dir;
    SecretBox box(dir.filePath(QStringLiteral("k")));
    // Unlike protect, digest repeats for the same input, so two digests can be compared. They
    // depend on the key, so digests from different key files cannot.
    EXPECT_EQ(box.digest(QStringLiteral("pw")), box.digest(QStringLiteral("pw")));
    EXPECT_NE(box.digest(QStringLiteral("pw")), box.digest(QStringLiteral("pw2")));
    EXPECT_NE(box.digest(QStringLiteral("pw")),
              SecretBox(dir.filePath(QStringLiteral("k2"))).digest(QStringLiteral("pw")));
}
