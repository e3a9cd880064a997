// Salespeople's passwords through the 4M1A salesperson download: the ERP's
// password never leaves the server, the device gets a hash it can check,
// and a hash is made once and reused until the ERP's password changes.

#include "FourM1aTestServer.h"

#include "records/RecordLayouts.h"
#include "records/TextFields.h"
#include "secrets/PasswordHash.h"

#include <gtest/gtest.h>

#include <QMap>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

using namespace vl::test;
using namespace vl::records;

namespace {

struct Login {
    QString userName;
    QString password;
};

// The salespeople as the ERP holds them, by key.
QMap<int, Login> erpLogins(FourM1aTestServer& server)
{
    QMap<int, Login> logins;
    for (const QSqlRecord& r : server.rows(QStringLiteral("SELECT IDKUL, KULNAME, PASS FROM KULLANICILAR WHERE "
                                                          "PLASIYER = 1")))
        logins.insert(r.value(0).toInt(), {r.value(1).toString(), r.value(2).toString()});
    return logins;
}

QMap<int, QString> hashesByKey(const std::vector<TPersonelRecord>& people)
{
    QMap<int, QString> hashes;
    for (const TPersonelRecord& p : people)
        hashes.insert(p.KARTNO, WideArrayToStr(p.PASSWORD));
    return hashes;
}

} // namespace

TEST(FourM1aPasswords, SalespeopleGetHashesOfTheirPasswordsMadeOnce)
{
    FourM1aTestServer server;
    const QMap<int, Login> logins = erpLogins(server);
    ASSERT_EQ(logins.size(), FourM1aTestServer::generated().salespeople.size());

    const QByteArray first = server.download("CreatePersonelStream");
    const auto people = readRecords<TPersonelRecord>(first);
    ASSERT_EQ(people.size(), std::size_t(logins.size()));
    for (const TPersonelRecord& p : people) {
        const Login& login = logins.value(p.KARTNO);
        SCOPED_TRACE(login.userName.toStdString());
        EXPECT_EQ(WideArrayToStr(p.KULLANICIADI), login.userName);
        const QString hash = WideArrayToStr(p.PASSWORD);
        EXPECT_TRUE(vl::looksLikePasswordHash(hash));
        EXPECT_TRUE(vl::verifyLoginPassword(hash, login.password));
        EXPECT_TRUE(vl::verifyLoginPassword(hash, login.password.toUpper())) << "logins ignore case";
        EXPECT_FALSE(vl::verifyLoginPassword(hash, login.password + QLatin1Char('x')));
        const QByteArray utf16(reinterpret_cast<const char*>(login.password.utf16()), login.password.size() * 2);
        EXPECT_FALSE(first.contains(utf16)) << "the ERP's password is not in the reply";
        EXPECT_FALSE(first.contains(login.password.toUtf8()));
    }

    // Hashes carry a random salt: the same text again means the stored
    // hash was reused, not made anew.
    const QMap<int, QString> before = hashesByKey(people);
    EXPECT_EQ(hashesByKey(server.downloadRecords<TPersonelRecord>("CreatePersonelStream")), before);

    const int changed = logins.firstKey();
    server.exec(QStringLiteral("UPDATE KULLANICILAR SET PASS = 'Yeni-Şifre' WHERE IDKUL = %1").arg(changed));
    const QMap<int, QString> after = hashesByKey(server.downloadRecords<TPersonelRecord>("CreatePersonelStream"));
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (it.key() == changed) {
            EXPECT_NE(after.value(it.key()), it.value());
            EXPECT_TRUE(vl::verifyLoginPassword(after.value(it.key()), QStringLiteral("yeni-şifre")));
        } else {
            EXPECT_EQ(after.value(it.key()), it.value());
        }
    }

    // The server store keeps hashes and digests, never a password.
    SQLite::Database store((server.programDir() + QStringLiteral("/VELMORA.DB")).toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement q(store, "SELECT PERSONELID, DIGEST, HASH FROM TBLPERSONELHASH");
    int stored = 0;
    while (q.executeStep()) {
        ++stored;
        const QString digest = QString::fromStdString(q.getColumn(1).getString());
        const QString hash = QString::fromStdString(q.getColumn(2).getString());
        EXPECT_EQ(hash, after.value(q.getColumn(0).getInt()));
        for (const Login& login : logins) {
            EXPECT_FALSE(digest.contains(login.password));
            EXPECT_FALSE(hash.contains(login.password));
        }
    }
    EXPECT_EQ(stored, logins.size());
}
