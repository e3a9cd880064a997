// Salespeople's login hashes in the server store: made once per ERP
// password, made again when it changes, and no clear password kept.

#include "store/SalespersonPasswordHashes.h"

#include "secrets/PasswordHash.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <SQLiteCpp/Statement.h>

using namespace vl::server;

namespace {

// Reads the digest through a connection of its own, so it sees what was stored in the file and not
// what a hashes object may hold. A salesperson without a row gives an empty string.
QString storedDigest(const QString& dir, int personelId)
{
    TsqliteDM store(TsqliteDM::storeFile(dir));
    SQLite::Statement q(store.conn(), "SELECT DIGEST FROM TBLPERSONELHASH WHERE PERSONELID = ?");
    q.bind(1, personelId);
    return q.executeStep() ? QString::fromStdString(q.getColumn(0).getString()) : QString();
}

} // namespace

TEST(SalespersonPasswordHashes, HashOncePerPasswordAndAgainWhenItChanges)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Declared outside the block because the first hashes object must be gone before the next one
    // is asked for the same hash.
    QString first;
    {
        SalespersonPasswordHashes hashes(dir.path());
        first = hashes.hashFor(7, QStringLiteral("Gizli1"));
        EXPECT_TRUE(vl::verifyLoginPassword(first, QStringLiteral("gizli1"))) << "logins ignore case";
        EXPECT_EQ(hashes.hashFor(7, QStringLiteral("Gizli1")), first) << "unchanged: the stored hash";
    }
    SalespersonPasswordHashes later(dir.path());
    EXPECT_EQ(later.hashFor(7, QStringLiteral("Gizli1")), first) << "kept across uses of the store";
    const QString digest = storedDigest(dir.path(), 7);
    EXPECT_FALSE(digest.isEmpty());

    const QString changed = later.hashFor(7, QStringLiteral("Yeni2"));
    EXPECT_NE(changed, first);
    EXPECT_TRUE(vl::verifyLoginPassword(changed, QStringLiteral("Yeni2")));
    // The digest has to follow the password; a stale one would no longer match the hash stored
    // beside it.
    EXPECT_NE(storedDigest(dir.path(), 7), digest);

    later.hashFor(8, QStringLiteral("Yeni2"));
    // Equal digests would show anyone reading the table which salespeople share a password.
    EXPECT_NE(storedDigest(dir.path(), 8), storedDigest(dir.path(), 7)) << "one password, two salespeople, two digests";

    // Searches the raw bytes instead of querying, so a clear password is found whichever table or
    // column holds it.
    QFile store(TsqliteDM::storeFile(dir.path()));
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    const QByteArray bytes = store.readAll();
    EXPECT_FALSE(bytes.contains("Gizli1"));
    EXPECT_FALSE(bytes.contains("Yeni2"));
}
