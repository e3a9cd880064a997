// The way to a VEGA firm and period: the keys that TBLFIRMA and TBLDONEM
// give, the table prefixes made of them, the keys written back to the
// settings file, the adapter's own settings, and the settings and failures
// that stop the start. The firm cases run on the double and, when
// VL_TEST_MSSQL names one, on a real SQL Server.

#include "AdapterSettingsFile.h"
#include "SqliteErpServer.h"
#include "TsqlLiterals.h"
#include "UnreachableServer.h"
#include "VegaWorldTest.h"

#include "adapters/base/DatabaseError.h"

#include <gtest/gtest.h>

using namespace vl::test;
using vl::server::AdapterError;

namespace {

// An empty fixture of its own name, so that the instantiations below give these cases their own
// suite on each kind of server.
class VegaConnect : public VegaWorldTest {};

} // namespace

// Each case goes the whole way: names in the settings, one look-up, keys cut into prefixes, keys
// written back. The rows of firms 01 and 02 are not inserted here, so the cases rest on what the
// world already holds, such as key 12 with periods 3 and 2 for firm 01.
TEST_P(VegaConnect, TheFirmAndPeriodKeysPrefixEveryTableAndGoBackToTheSettings)
{
    // A firm whose code is hostile T-SQL, found only through its literal.
    const QString hostile = QStringLiteral("01' OR KOD <> '");
    world().insert(QStringLiteral("TBLFIRMA"), {{"IND", 12345}, {"KOD", QStringLiteral("05")}});
    world().insert(QStringLiteral("TBLDONEM"), {{"IND", 7}, {"FIND", 12345}, {"DONEM", 2021}});
    world().insert(QStringLiteral("TBLFIRMA"), {{"IND", 40}, {"KOD", hostile}});
    // The hostile firm needs a period of its own. With it the case must end at F0040 and D0041,
    // which shows that the odd code was matched as plain text and not merely survived.
    world().insert(QStringLiteral("TBLDONEM"), {{"IND", 41}, {"FIND", 40}, {"DONEM", 2021}});
    struct Case {
        QString firma;
        const char* donem;
        const char* prefixF;
        const char* prefixD;
        const char* savedFirma;
        const char* savedDonem;
    };
    // A prefix is a letter and four digits: key 12 becomes F0012 and period key 3 becomes D0003.
    // The key written back is the full one, so 12345 is saved whole although its prefix is F1234.
    // A firm or period that is not found gives zeros in both prefixes and empty saved keys.
    const Case cases[] = {
        {QStringLiteral("01"), "2021", "F0012", "D0003", "12", "3"},
        {QStringLiteral("01"), "2020", "F0012", "D0002", "12", "2"},
        {QStringLiteral("05"), "2021", "F1234", "D0007", "12345", "7"}, // five digits keep their first four
        {hostile, "2021", "F0040", "D0041", "40", "41"},
        {QStringLiteral("02"), "2020", "F0000", "D0000", "", ""}, // a period of another firm only
        {QStringLiteral("09"), "2021", "F0000", "D0000", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firma.toStdString() + "/" + c.donem);
        world().setSettings(
            {{QStringLiteral("DATABASE/FIRMAADI"), c.firma}, {QStringLiteral("DATABASE/DONEMADI"), c.donem}});
        // Making the adapter already sends the look-up. The log is therefore cleared before it, or
        // the count below would include statements of an earlier case.
        m_server->clearLog();
        auto adapter = world().adapter();
        EXPECT_EQ(adapter->firma(), QLatin1String(c.prefixF));
        EXPECT_EQ(adapter->donem(), QLatin1String(c.prefixD));
        // Firm tables carry the firm prefix alone, as in F0012TBLCARI. Period tables carry both,
        // as in F0012D0003TBLSATFATBASLIK.
        EXPECT_EQ(adapter->GetTablePrefix(false, false) + QStringLiteral("TBLCARI"),
                  QLatin1String(c.prefixF) + QStringLiteral("TBLCARI"));
        EXPECT_EQ(adapter->GetTablePrefix(true, false) + QStringLiteral("TBLSATFATBASLIK"),
                  QLatin1String(c.prefixF) + QLatin1String(c.prefixD) + QStringLiteral("TBLSATFATBASLIK"));
        EXPECT_EQ(adapter->GetTablePrefixForAracYukleme(), adapter->GetTablePrefix(true, true));
        EXPECT_EQ(world().setting(QStringLiteral("DATABASE/FIRMA")), QLatin1String(c.savedFirma));
        EXPECT_EQ(world().setting(QStringLiteral("DATABASE/DONEM")), QLatin1String(c.savedDonem));
        const QStringList sent = m_server->statementsOn(world().database());
        // One statement finds firm and period together. The assert also guards front() below
        // against an empty list.
        ASSERT_EQ(sent.size(), 1);
        const TsqlScan scan = scanTsql(sent.front());
        EXPECT_TRUE(scan.wellFormed) << scan.error.toStdString();
        // The hostile code holds two quotes. Unless both are doubled, the literal ends after 01
        // and the rest is read as a condition. The scan must give back the code as the one
        // literal, so the period may not appear as quoted text either.
        EXPECT_EQ(scan.literals, QStringList{c.firma}) << "the firm code stays in its literal";
    }
}

// An unknown firm does not stop the connection. The failure comes later, with the first read of a
// table whose prefix belongs to no firm.
TEST_P(VegaConnect, AnUnknownFirmLeavesTablesThatDoNotExist)
{
    world().setSettings({{QStringLiteral("DATABASE/FIRMAADI"), QStringLiteral("09")}});
    auto adapter = world().adapter();
    ASSERT_EQ(adapter->firma(), QStringLiteral("F0000"));
    // What follows is expected of a real server, so the double stops after the prefix check.
    if (!live())
        return;
    QByteArray S;
    EXPECT_THROW(adapter->CreateDepoStream(S), vl::server::DatabaseError);
}

TEST_P(VegaConnect, TheAdaptersOwnSettings)
{
    struct Case {
        const char* name;
        QMap<QString, QString> settings;
        QString belgeBaslik;
        bool autoBelgeNo;
        QString fiyatAdi;
        bool arctos;
    };
    // A setting that is missing and one that is present but empty differ: without BELGEBASLIK the
    // prefix is B, while an empty one stays empty. The two switches are on for 1 and off for 2, so
    // they are not read as "anything but zero".
    const Case cases[] = {
        {"defaults", {}, QStringLiteral("B"), false, QString(), false},
        {"an empty prefix is kept empty",
         {{QStringLiteral("DATABASE/BELGEBASLIK"), vl::test::kEmptySetting}},
         QString(),
         false,
         QString(),
         false},
        {"all set",
         {{QStringLiteral("DATABASE/BELGEBASLIK"), QStringLiteral("İZM")},
          {QStringLiteral("DATABASE/BELGENO"), QStringLiteral("1")},
          {QStringLiteral("DATABASE/FIYATADI"), QStringLiteral("PERAKENDE")},
          {QStringLiteral("VEGA/ARCTOS"), QStringLiteral("1")}},
         QStringLiteral("İZM"),
         true,
         QStringLiteral("PERAKENDE"),
         true},
        {"other numbers are off",
         {{QStringLiteral("DATABASE/BELGENO"), QStringLiteral("2")},
          {QStringLiteral("VEGA/ARCTOS"), QStringLiteral("2")}},
         QStringLiteral("B"),
         false,
         QString(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings stay in the world from case to case, so the four keys are cleared first.
        // Otherwise İZM and PERAKENDE from "all set" would still hold in the last case, which
        // expects B and no price name.
        world().setSettings({{QStringLiteral("DATABASE/BELGEBASLIK"), QString()},
                             {QStringLiteral("DATABASE/BELGENO"), QString()},
                             {QStringLiteral("DATABASE/FIYATADI"), QString()},
                             {QStringLiteral("VEGA/ARCTOS"), QString()}});
        world().setSettings(c.settings);
        auto adapter = world().adapter();
        EXPECT_EQ(adapter->belgeBaslik(), c.belgeBaslik);
        EXPECT_EQ(adapter->autoBelgeNo(), c.autoBelgeNo);
        EXPECT_EQ(adapter->fiyatAdi(), c.fiyatAdi);
        EXPECT_EQ(adapter->arctos(), c.arctos);
    }
}

INSTANTIATE_TEST_SUITE_P(OnDouble, VegaConnect, ::testing::Values(ErpServerKind::Double));
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, VegaConnect, ::testing::Values(ErpServerKind::Live));

TEST(VegaConnectFailure, SettingsThatWouldMakeAWrongStatementStopTheStartBeforeAnyConnection)
{
    struct Case {
        const char* name;
        QMap<QString, QString> settings;
        const char* message;
    };
    // The bad field numbers lie just outside their ranges: 14 after 13, 9 after 8, and -1 before
    // 0. Each message must name the section, the number and the known range, so that the settings
    // can be corrected from it.
    const Case cases[] = {
        {"a period that is no number", {{QStringLiteral("DATABASE/DONEMADI"), QStringLiteral("20x4")}}, "'20x4'"},
        {"a customer filter beyond the columns",
         {{QStringLiteral("CARIFILTRE/OP"), QStringLiteral("0")},
          {QStringLiteral("CARIFILTRE/FIELD"), QStringLiteral("14")},
          {QStringLiteral("CARIFILTRE/VALUE"), QStringLiteral("A")}},
         "[CARIFILTRE] FIELD 14 names no column of TBLCARI (0 to 13 are known)"},
        {"a stock filter beyond the columns",
         {{QStringLiteral("STOKFILTRE/OP"), QStringLiteral("4")},
          {QStringLiteral("STOKFILTRE/FIELD"), QStringLiteral("9")},
          {QStringLiteral("STOKFILTRE/VALUE"), QStringLiteral("A")}},
         "[STOKFILTRE] FIELD 9 names no column of TBLSTOKLAR (0 to 8 are known)"},
        {"a bank filter beyond the columns",
         {{QStringLiteral("BANKAFILTRE/OP"), QStringLiteral("4")},
          {QStringLiteral("BANKAFILTRE/FIELD"), QStringLiteral("-1")},
          {QStringLiteral("BANKAFILTRE/VALUE"), QStringLiteral("A")}},
         "[BANKAFILTRE] FIELD -1 names no column of TBLBANKALAR (0 to 6 are known)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SqliteErpServer server;
        VegaWorld world(server);
        world.setSettings(c.settings);
        // With false the adapter comes back unconnected, so that ConnectToDB runs inside the try
        // block.
        auto adapter = world.adapter(false);
        try {
            adapter->ConnectToDB();
            // ADD_FAILURE does not leave the test, so the checks below and the remaining cases
            // still run.
            ADD_FAILURE() << "connected";
        } catch (const AdapterError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
        // Both lists must be empty: the settings are judged before a database is opened, not after
        // a statement has failed.
        EXPECT_TRUE(server.opened().isEmpty());
        EXPECT_TRUE(server.statements().empty());
    }
}

// A missing database name is not caught as a bad setting. Nothing is opened, and the start ends
// with the "not connected" error.
TEST(VegaConnectFailure, WithoutADatabaseNameTheFirmQueryFails)
{
    SqliteErpServer server;
    VegaWorld world(server);
    world.setSettings({{QStringLiteral("DATABASE/DATABASE"), QString()}});
    auto adapter = world.adapter(false);
    try {
        adapter->ConnectToDB();
        FAIL() << "connected without a database";
    } catch (const AdapterError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("not connected"))) << e.message().toStdString();
    }
    EXPECT_TRUE(server.opened().isEmpty());
    // After the failed start the adapter must not report itself as connected.
    EXPECT_FALSE(adapter->isConnected());
}

TEST(VegaConnectFailure, AnUnreachableServerGivesAClearErrorWithoutThePassword)
{
    SqliteErpServer server;
    VegaWorld world(server);
    // The checks are in the shared helper. This case gives it the adapter type, the program folder
    // and the database name; the double serves only to build the world.
    vl::test::expectUnreachableServerFailsClearly<TestVega>(world.programDir(), world.database());
}
