/*
 * Checks that a login password's hash is recognisable, fits its field, does not show the password,
 * and verifies in other letter cases but not for another password.
 */
#include "secrets/PasswordHash.h"

#include <gtest/gtest.h>

TEST(PasswordHash, VerifiesWithoutRegardToCase)
{
    const QString hash = vl::hashLoginPassword(QStringLiteral("Gizli123"));
    EXPECT_TRUE(vl::looksLikePasswordHash(hash));
    EXPECT_LE(hash.size(), 254) << "must fit a TString255";
    EXPECT_FALSE(hash.contains(QStringLiteral("Gizli")));
    EXPECT_TRUE(vl::verifyLoginPassword(hash, QStringLiteral("gizli123")));
    EXPECT_TRUE(vl::verifyLoginPassword(hash, QStringLiteral("GIZLI123")));
    EXPECT_FALSE(vl::verifyLoginPassword(hash, QStringLiteral("gizli124")));
    // The stored value equals the password here, so a plain comparison would accept it.
    EXPECT_FALSE(vl::verifyLoginPassword(QStringLiteral("Gizli123"), QStringLiteral("Gizli123")))
        << "a clear-text value is never accepted as a hash";
    EXPECT_FALSE(vl::verifyLoginPassword(QString(), QString()));
}
