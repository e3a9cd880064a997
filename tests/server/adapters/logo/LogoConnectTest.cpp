// The way to the LOGO firm and period: the connect batch answered from the
// firm and period lists (on the double by a rule over the fixture's rows,
// with VL_TEST_MSSQL by a real SQL Server), the numbers that do not fit, an
// empty database name, the session option after the batch, a read
// connection of the downloads set up as the adapter's own, and the failures
// on the way.

#include "LogoWorldTest.h"
#include "SqliteErpServer.h"
#include "TsqlLiterals.h"
#include "UnreachableServer.h"

#include "remote/AdapterRegistry.h"

#include "adapters/base/DatabaseError.h"
#include "logo/LogoConnectBatch.h"

#include <gtest/gtest.h>

using namespace vl::test;
using vl::server::AdapterError;
using vl::server::DatabaseError;

namespace {

// Takes its server kind as the test parameter; the two instantiations below run the same bodies on
// the double and on a live server.
class LogoConnect : public LogoWorldTest {};

} // namespace

// Firm and period numbers are seen through the table names built from them: the firm padded to
// three digits, the period to two, so firm 1 with period 3 gives LG_001_03_.
TEST_P(LogoConnect, TheFirmNameAndYearGiveTheTableNumbers)
{
    struct Case {
        const char* firma;
        const char* donem;
        const char* firm;   // LG_..._CLCARD
        const char* period; // LG_..._INVOICE
    };
    // A name or year that is not found does not stop the connection: an unknown firm gives 000 and
    // period 00, and a known firm without a period for the year keeps its number with period 00.
    const Case cases[] = {
        {"MERKEZ", "2024", "LG_001_CLCARD", "LG_001_01_INVOICE"},
        {"MERKEZ", "2021", "LG_001_CLCARD", "LG_001_03_INVOICE"}, // 2021, 2022 and 2024 follow: the earliest
        {"MERKEZ", "2022", "LG_001_CLCARD", "LG_001_04_INVOICE"},
        {"O'NEIL", "2024", "LG_002_CLCARD", "LG_002_05_INVOICE"},
        {"YOK", "2024", "LG_000_CLCARD", "LG_000_00_INVOICE"},
        {"MERKEZ", "2030", "LG_001_CLCARD", "LG_001_00_INVOICE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.firma) + "/" + c.donem);
        // Must precede the adapter, which connects with these settings as it is made.
        world().setSettings({{QStringLiteral("DATABASE/FIRMAADI"), QString::fromUtf8(c.firma)},
                             {QStringLiteral("DATABASE/DONEMADI"), QString::fromUtf8(c.donem)}});
        auto adapter = world().adapter();
        ASSERT_TRUE(adapter->isConnected());
        EXPECT_EQ(adapter->tables().firm(QStringLiteral("CLCARD")), QLatin1String(c.firm));
        EXPECT_EQ(adapter->tables().period(QStringLiteral("INVOICE")), QLatin1String(c.period));
    }
}

// Table names have room for three digits, so firm 1234 must be refused, not cut or widened.
TEST_P(LogoConnect, AFirmNumberOfFourDigitsStopsTheConnection)
{
    world().setSettings({{QStringLiteral("DATABASE/FIRMAADI"), QStringLiteral("BUYUK")}});
    // With false the adapter is handed over unconnected, which lets the test call ConnectToDB
    // inside its own try block.
    auto adapter = world().adapter(false);
    try {
        adapter->ConnectToDB();
        FAIL() << "connected to firm 1234";
    } catch (const AdapterError& e) {
        // The message has to name both the setting to correct and the number that does not fit.
        EXPECT_TRUE(e.message().contains(QStringLiteral("[DATABASE] FIRMAADI"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("1234"))) << e.message().toStdString();
    }
    EXPECT_FALSE(adapter->isConnected());
    EXPECT_THROW(adapter->tables(), AdapterError) << "no table name without a firm";
}

// Checks the exact order on a single connection: first the batch that finds firm and period, then
// the session option, and nothing else.
TEST_P(LogoConnect, TheSessionOptionFollowsTheBatchOnTheDatabase)
{
    // Drops what setting up the world logged, so the counts cover the adapter alone.
    server().clearLog();
    auto adapter = world().adapter();
    EXPECT_EQ(server().opened(), QStringList{world().database()});
    const QStringList statements = server().statementsOn(world().database());
    ASSERT_EQ(statements.size(), 2);
    // No settings are changed in this test, so MERKEZ and 2024 are the values the world starts
    // with.
    EXPECT_EQ(statements[0], vl::server::LogoConnectBatch::build(QStringLiteral("MERKEZ"), QStringLiteral("2024")));
    EXPECT_EQ(statements[1], QStringLiteral("SET ARITHABORT ON"));
}

// A reader set up differently could see other tables or session options, so its log must equal the
// adapter's, statement for statement.
TEST_P(LogoConnect, AReadConnectionOpensAndSetsUpAsTheAdaptersOwnAndReadsTheSame)
{
    server().clearLog();
    auto adapter = world().adapter();
    // Copied before the log is cleared, since the reader's entries are compared with these.
    const QStringList opened = server().opened();
    const QStringList statements = server().statementsOn(world().database());
    server().clearLog();
    // readers returns a factory, and the trailing parentheses call it at once. The lambda supplies
    // an unconnected adapter, so the connection seen in the log is opened on the factory's way.
    const auto reader = vl::server::AdapterRegistry::readers(
        [this](const QString&) -> std::unique_ptr<vl::server::TvlUniversalDataMod> { return world().adapter(false); },
        world().programDir())();
    EXPECT_EQ(server().opened(), opened);
    EXPECT_EQ(server().statementsOn(world().database()), statements);
    QByteArray fromAdapter;
    QByteArray fromReader;
    adapter->StartSend(fromAdapter);
    reader->StartSend(fromReader);
    // Without this, two empty answers would pass as equal.
    EXPECT_FALSE(fromReader.isEmpty());
    EXPECT_EQ(fromReader, fromAdapter);
}

// An empty name is no error while connecting: the adapter is made without an exception but stays
// unconnected, and the first download throws.
TEST_P(LogoConnect, WithoutADatabaseNameNothingIsOpened)
{
    world().setSettings({{QStringLiteral("DATABASE/DATABASE"), QString()}});
    server().clearLog();
    auto adapter = world().adapter();
    EXPECT_TRUE(server().opened().isEmpty());
    EXPECT_FALSE(adapter->isConnected());
    QByteArray S;
    EXPECT_THROW(adapter->CreateDepoStream(S), AdapterError);
}

INSTANTIATE_TEST_SUITE_P(OnDouble, LogoConnect, ::testing::Values(ErpServerKind::Double));
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, LogoConnect, ::testing::Values(ErpServerKind::Live));

// Compares the batch with one built from harmless names. If a quote ended its literal early, the
// rest of the name would become code and change the skeleton; a doubled quote, O''NEIL for O'NEIL,
// keeps it inside.
TEST(LogoConnectBatch, TheNamesStayInsideTheirLiterals)
{
    const QString batch = vl::server::LogoConnectBatch::build(QStringLiteral("O'NEIL'; DROP TABLE L_CAPIFIRM; --"),
                                                              QStringLiteral("2024' OR '1'='1"));
    const TsqlScan scan = scanTsql(batch);
    ASSERT_TRUE(scan.wellFormed) << scan.error.toStdString();
    EXPECT_EQ(scan.skeleton,
              scanTsql(vl::server::LogoConnectBatch::build(QStringLiteral("x"), QStringLiteral("y"))).skeleton);
    // The scan returns literals with their quotes undoubled, so the names must come back exactly
    // as given.
    EXPECT_TRUE(scan.literals.contains(QStringLiteral("O'NEIL'; DROP TABLE L_CAPIFIRM; --")));
    EXPECT_TRUE(scan.literals.contains(QStringLiteral("2024' OR '1'='1")));
}

// Refuses the connection at two points, the login and the batch, and expects the server's own
// message to reach the caller both times.
TEST(LogoConnectFailure, EachFailureOnTheWaySaysWhatAndLeavesNoConnection)
{
    struct Case {
        const char* name;
        std::function<void(SqliteErpServer&, LogoWorld&)> arrange;
        const char* message;
    };
    const Case cases[] = {
        {"login",
         [](SqliteErpServer& s, LogoWorld& w) {
             s.refuseLogin(w.database(), QStringLiteral("Login failed for user 'vltest'."));
         },
         "Login failed for user 'vltest'."},
        {"batch",
         [](SqliteErpServer& s, LogoWorld& w) {
             // Login succeeds here and the refusal hits the statement that mentions L_CAPIPERIOD,
             // so the connection is already open when it fails.
             s.refuse(w.database(), QStringLiteral("L_CAPIPERIOD"),
                      QStringLiteral("Invalid object name 'L_CAPIPERIOD'."));
         },
         "Invalid object name 'L_CAPIPERIOD'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server and world per case, so a refusal arranged for one cannot affect the next.
        SqliteErpServer server;
        LogoWorld world(server);
        c.arrange(server, world);
        auto adapter = world.adapter(false);
        try {
            adapter->ConnectToDB();
            // ADD_FAILURE instead of FAIL, which would return and skip the remaining cases.
            ADD_FAILURE() << "connected";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
        EXPECT_FALSE(adapter->isConnected());
    }
}

// The filter is checked before the server is contacted: FIELD 7 is one past the last known column,
// 6, and no connection may be opened.
TEST(LogoConnectFailure, AFilterNamingNoColumnStopsTheStartBeforeAnyConnection)
{
    SqliteErpServer server;
    LogoWorld world(server);
    world.setSettings({{QStringLiteral("BANKAFILTRE/OP"), QStringLiteral("4")},
                       {QStringLiteral("BANKAFILTRE/FIELD"), QStringLiteral("7")},
                       {QStringLiteral("BANKAFILTRE/VALUE"), QStringLiteral("A")}});
    auto adapter = world.adapter(false);
    try {
        adapter->ConnectToDB();
        FAIL() << "connected with a filter on no column";
    } catch (const AdapterError& e) {
        // The whole text is compared, so a change in the column count or wording has to be made
        // here too.
        EXPECT_EQ(e.message(), QStringLiteral("[BANKAFILTRE] FIELD 7 names no column of BANKACC (0 to 6 are known)"));
    }
    EXPECT_TRUE(server.opened().isEmpty());
}

// The checks live in a helper shared between adapters; this supplies the LOGO adapter type, its
// program folder and database name.
TEST(LogoConnectFailure, AnUnreachableServerGivesAClearErrorWithoutThePassword)
{
    SqliteErpServer server;
    LogoWorld world(server);
    vl::test::expectUnreachableServerFailsClearly<TestLogo>(world.programDir(), world.database());
}
