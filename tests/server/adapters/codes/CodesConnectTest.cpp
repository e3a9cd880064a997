// The connection of the Codes adapter: the company and period read from the
// master database, an adapter left unconnected without a database name, the
// Codes user of the settings checked as a number, a master database name
// checked as a name, and a refused login reported without the password.

#include "CodesWorldTest.h"
#include "SqliteErpServer.h"

#include "adapters/base/DatabaseError.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace vl::test;
using vl::server::AdapterError;
using vl::server::DatabaseError;

namespace {

// Adds nothing to the fixture; the separate type gives these tests a suite of their own to
// instantiate below.
class CodesConnect : public CodesWorldTest {};

} // namespace

TEST_P(CodesConnect, TheCompanyAndPeriodComeFromTheMasterDatabase)
{
    auto a = world().adapter();
    EXPECT_TRUE(a->isConnected());
    EXPECT_EQ(a->firma(), QStringLiteral("1"));
    EXPECT_EQ(a->donem(), QStringLiteral("7"));
    EXPECT_EQ(a->codesUser(), 1) << "the default user";

    // The settings are changed before the second adapter is created. An unknown period is no
    // error: the adapter still connects, and company and period stay empty.
    world().setSettings({{QStringLiteral("DATABASE/DONEMADI"), QStringLiteral("2023")}});
    auto other = world().adapter();
    EXPECT_TRUE(other->isConnected());
    EXPECT_TRUE(other->firma().isEmpty()) << "a period the master database lacks";
    EXPECT_TRUE(other->donem().isEmpty());
}

TEST_P(CodesConnect, WithoutADatabaseNameTheAdapterStaysUnconnected)
{
    world().setSettings({{QStringLiteral("DATABASE/DATABASE"), QString()}});
    // The log is cleared first, so that opened() covers just the adapter created next. An empty
    // list shows that no connection was tried, which isConnected alone could not tell from a
    // failed one.
    server().clearLog();
    auto a = world().adapter();
    EXPECT_FALSE(a->isConnected());
    EXPECT_TRUE(server().opened().isEmpty());
    QByteArray S;
    EXPECT_THROW(a->CreateStokStream(S, -1), AdapterError);
}

TEST_P(CodesConnect, TheCodesUserIsANumberOrTheStartFails)
{
    // Blanks around the number are accepted: " 7 " gives 7.
    const std::pair<const char*, qint32> good[] = {{"12", 12}, {" 7 ", 7}};
    for (const auto& [user, id] : good) {
        world().setSettings({{QStringLiteral("CODES/USER"), QLatin1String(user)}});
        EXPECT_EQ(world().adapter()->codesUser(), id) << user;
    }
    // The whole text has to be an integer. The first and last values begin with a 1, so reading
    // just the leading digits would wrongly accept them as user 1.
    for (const char* bad : {"1; DROP TABLE Cariler", "ali", "1.5"}) {
        SCOPED_TRACE(bad);
        world().setSettings({{QStringLiteral("CODES/USER"), QLatin1String(bad)}});
        try {
            world().adapter();
            ADD_FAILURE() << "accepted";
        } catch (const AdapterError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("[CODES] USER"))) << e.message().toStdString();
        }
    }
}

// The name is placed as it stands before ".dbo." and the table, so VT_2 and Subeler give
// VT_2.dbo.Subeler. It must therefore be a plain identifier, and the constructor already refuses
// other text, before a table name is built.
TEST(CodesMasterDatabase, OnlyANameIsAccepted)
{
    QTemporaryDir dir;
    SqliteErpServer server;
    EXPECT_THROW(TestCodes(dir.path(), server.connections(), QStringLiteral("vtmaster.dbo.x; --")), AdapterError);
    EXPECT_EQ(TestCodes(dir.path(), server.connections(), QStringLiteral("VT_2")).target().masterTable("Subeler"),
              QStringLiteral("VT_2.dbo.Subeler"));
}

// Uses the double directly instead of the parameterised fixture, because the refusal is staged
// with refuseLogin. The message must keep the server's reason, yet not contain the password used
// for the login.
TEST(CodesLogin, ARefusedLoginSaysWhyWithoutThePassword)
{
    SqliteErpServer server;
    CodesWorld world(server);
    server.refuseLogin(world.company(), QStringLiteral("Login failed for user 'vltest'."));
    try {
        world.adapter();
        ADD_FAILURE() << "connected";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Login failed"))) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(server.login().password));
    }
}

// Each TEST_P above runs once per instantiation, on the double and on the live server. The two
// plain TESTs are outside this and run once.
INSTANTIATE_TEST_SUITE_P(OnDouble, CodesConnect, ::testing::Values(ErpServerKind::Double));
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, CodesConnect, ::testing::Values(ErpServerKind::Live));
