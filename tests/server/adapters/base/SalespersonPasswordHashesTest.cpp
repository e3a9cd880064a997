// Salespeople's login hashes kept in the server store: made once, reused
// while the password stays, made anew when it changes or when the
// installation's key (which keys the digests) is replaced; downloads at once
// make each hash once.

#include "adapters/base/SalespersonPasswordHashes.h"
#include "secrets/PasswordHash.h"
#include "store/AdapterError.h"
#include "store/TsqliteDM.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <future>
#include <vector>

using namespace vl::server;

TEST(SalespersonPasswordHashes, MadeOnceAndRemadeOnlyForAnotherPassword)
{
    QTemporaryDir dir;
    const SalespersonPasswordHashes hashes(dir.path());
    EXPECT_TRUE(hashes.hashesFor({}).isEmpty());

    const auto first = hashes.hashesFor({{7, QStringLiteral("Gizli")}, {8, QString()}});
    ASSERT_EQ(first.size(), 2);
    EXPECT_TRUE(vl::verifyLoginPassword(first.value(7), QStringLiteral("gizli")));
    EXPECT_TRUE(vl::verifyLoginPassword(first.value(8), QString())) << "an empty password is hashed as it is";

    EXPECT_EQ(hashes.hashesFor({{7, QStringLiteral("Gizli")}, {8, QString()}}), first);

    const auto changed = hashes.hashesFor({{7, QStringLiteral("Başka")}, {8, QString()}});
    EXPECT_NE(changed.value(7), first.value(7));
    EXPECT_TRUE(vl::verifyLoginPassword(changed.value(7), QStringLiteral("başka")));
    EXPECT_EQ(changed.value(8), first.value(8));

    {
        // One row per salesperson, without the password.
        TsqliteDM store(TsqliteDM::storeFile(dir.path()));
        SQLite::Statement q(store.conn(), "SELECT COUNT(*), SUM(DIGEST LIKE '%Başka%') FROM TBLPERSONELHASH");
        ASSERT_TRUE(q.executeStep());
        EXPECT_EQ(q.getColumn(0).getInt(), 2);
        EXPECT_EQ(q.getColumn(1).getInt(), 0);
    }

    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("VELMORA.KEY"))));
    EXPECT_NE(hashes.hashesFor({{8, QString()}}).value(8), first.value(8)) << "digests under a new key match nothing";
}

TEST(SalespersonPasswordHashes, DownloadsAtOnceMakeEachHashOnce)
{
    QTemporaryDir dir;
    const std::vector<SalespersonPasswordHashes::Login> logins{{7, QStringLiteral("Gizli")},
                                                               {8, QStringLiteral("Başka")}};
    std::vector<std::future<QHash<qint32, QString>>> downloads;
    for (int i = 0; i < 4; ++i)
        downloads.push_back(
            std::async(std::launch::async, [&] { return SalespersonPasswordHashes(dir.path()).hashesFor(logins); }));
    const QHash<qint32, QString> first = downloads.front().get();
    ASSERT_EQ(first.size(), 2);
    // Each hash has a salt of its own: a hash made twice would differ.
    for (std::size_t i = 1; i < downloads.size(); ++i)
        EXPECT_EQ(downloads[i].get(), first) << "download " << i;
}

TEST(SalespersonPasswordHashes, AStoreThatCannotBeOpenedIsAnAdapterError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("VELMORA.DB")));
    EXPECT_THROW(SalespersonPasswordHashes(dir.path()).hashesFor({{1, QStringLiteral("x")}}), AdapterError);
}
