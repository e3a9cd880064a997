// What a connection adds to a Mikro database (the key columns and the unit
// view), when it adds nothing, and each way the start can fail. The schema
// cases run on the double, whose rules apply the adapter's ALTER TABLE and
// CREATE VIEW in SQLite, and, when VL_TEST_MSSQL names one, on a real SQL
// Server.

#include "MikroWorldTest.h"
#include "SqliteErpServer.h"
#include "UnreachableServer.h"

#include "adapters/base/DatabaseError.h"

#include <gtest/gtest.h>

using namespace vl::test;
using vl::server::AdapterError;
using vl::server::DatabaseError;

namespace {

// The schema statements among what the adapter sent.
QStringList ddlOf(const QStringList& statements)
{
    QStringList ddl;
    // Only statements that begin with these words count, so a query that merely mentions them is
    // left out. Each one is cut at its first carriage return: a view's text spread over several
    // lines shrinks to its first line, the form kView has, while a one-line ALTER TABLE is
    // compared whole.
    for (const QString& s : statements)
        if (s.startsWith(QLatin1String("ALTER TABLE")) || s.startsWith(QLatin1String("CREATE VIEW")))
            ddl << s.section(QLatin1Char('\r'), 0, 0);
    return ddl;
}

class MikroConnect : public MikroWorldTest {
protected:
    // Starts one adapter and returns the schema statements of that start alone: the log is cleared
    // first, and the adapter is gone when the method returns, so calling it twice means two
    // separate starts.
    QStringList connectAndTakeDdl()
    {
        server().clearLog();
        auto adapter = world().adapter();
        EXPECT_TRUE(adapter->isConnected());
        return ddlOf(server().statementsOn(world().database()));
    }
};

// Just the first line of the statement, because ddlOf drops the rest; the view's body is not
// compared here.
const QString kView = QStringLiteral("CREATE VIEW VLBIRIMVIEW AS");

// Builds the exact statement expected for one table. alter("DEPOLAR", 1) gives "ALTER TABLE
// DEPOLAR ADD VLID BIGINT IDENTITY(1,1) NOT NULL"; the seed is the first number handed out and the
// step is 1.
QString alter(const char* table, int seed)
{
    return QStringLiteral("ALTER TABLE %1 ADD VLID BIGINT IDENTITY(%2,1) NOT NULL").arg(QLatin1String(table)).arg(seed);
}

} // namespace

TEST_P(MikroConnect, OnlyWhatIsMissingIsAddedAndASecondStartAddsNothing)
{
    struct Case {
        const char* name;
        QStringList dropColumns;
        bool dropView;
        QStringList ddl;
    };
    // The lists are compared in order, so they also fix the sequence of the tables and that the
    // view comes last. The cases share one world, and each relies on the one before having left
    // the schema complete.
    const Case cases[] = {
        {"key columns and view present", {}, false, {}},
        {"only PERSONELLER without its key", {QStringLiteral("PERSONELLER")}, false, {alter("PERSONELLER", 1000000)}},
        {"only the view missing", {}, true, {kView}},
        {"nothing present",
         MikroWorld::kKeyedTables,
         true,
         {alter("CARI_PERSONEL_TANIMLARI", 1), alter("PERSONELLER", 1000000), alter("CARI_HESAPLAR", 1),
          alter("DEPOLAR", 1), alter("KASALAR", 1), alter("BANKALAR", 1), kView}},
    };
    // The world begins with its key columns but without the view. This start makes it, which gives
    // the first case its "view present".
    EXPECT_EQ(connectAndTakeDdl(), QStringList{kView}) << "the world's first start makes the view";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world().dropKeyColumns(c.dropColumns);
        if (c.dropView)
            world().dropUnitView();
        EXPECT_EQ(connectAndTakeDdl(), c.ddl);
        EXPECT_EQ(connectAndTakeDdl(), QStringList()) << "a second start";
    }
}

TEST_P(MikroConnect, TheFirstStartNumbersExistingRowsFromTheSeeds)
{
    if (!server().isLive())
        GTEST_SKIP() << "the double's ALTER TABLE adds a plain column that numbers nothing";
    // The columns go before the rows are inserted, so the rows exist without a VLID and it is the
    // adapter's ALTER TABLE that has to number them.
    world().dropKeyColumns({QStringLiteral("PERSONELLER"), QStringLiteral("DEPOLAR")});
    world().insert(QStringLiteral("PERSONELLER"), {{"per_adi", QStringLiteral("Ali")}});
    world().insert(QStringLiteral("PERSONELLER"), {{"per_adi", QStringLiteral("Ayşe")}});
    world().insert(QStringLiteral("DEPOLAR"), {{"dep_no", 7}});
    auto adapter = world().adapter();
    const auto keys = [&](const char* sql) {
        QList<qint64> out;
        for (const QSqlRecord& r : adapter->openQ(QLatin1String(sql)))
            out << r.value(0).toLongLong();
        return out;
    };
    // With seed 1000000 and step 1 the two rows get 1000000 and 1000001, while the single depot
    // starts at 1. Which of the two people gets which number is left open.
    EXPECT_EQ(keys("SELECT VLID FROM PERSONELLER ORDER BY VLID"), (QList<qint64>{1000000, 1000001}));
    EXPECT_EQ(keys("SELECT VLID FROM DEPOLAR"), QList<qint64>{1});
    EXPECT_EQ(keys("SELECT COUNT(*) FROM sysobjects WHERE name = 'VLBIRIMVIEW'"), QList<qint64>{1});
    EXPECT_EQ(connectAndTakeDdl(), QStringList());
}

TEST_P(MikroConnect, TheFlagsAreReadAtEveryStartEvenWithoutADatabase)
{
    struct Case {
        const char* mikro16;
        const char* useGuid;
        bool database;
        bool expect16;
        bool expectGuid;
    };
    // Only "1" switches a flag on; "0", "2" and an empty value leave it off. The last two rows
    // have no database and still expect their flags.
    const Case cases[] = {
        {"1", "1", true, true, true},  {"2", "0", true, false, false}, {"", "1", true, false, true},
        {"1", "", false, true, false}, {"0", "1", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("MIKRO16=") + c.mikro16 + " USEGUID=" + c.useGuid
                     + (c.database ? "" : ", no database"));
        world().setSettings({{QStringLiteral("DATABASE/MIKRO16"), QLatin1String(c.mikro16)},
                             {QStringLiteral("DATABASE/USEGUID"), QLatin1String(c.useGuid)},
                             {QStringLiteral("DATABASE/DATABASE"), c.database ? world().database() : QString()}});
        server().clearLog();
        auto adapter = world().adapter();
        EXPECT_EQ(adapter->mikro16(), c.expect16);
        EXPECT_EQ(adapter->useGuid(), c.expectGuid);
        EXPECT_EQ(adapter->isConnected(), c.database);
        // Without a database name nothing may even be opened, which is stricter than a connection
        // that was tried and failed.
        EXPECT_EQ(server().opened().isEmpty(), !c.database);
        EXPECT_EQ(server().statements().empty(), !c.database);
    }
}

INSTANTIATE_TEST_SUITE_P(OnDouble, MikroConnect, ::testing::Values(ErpServerKind::Double));
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, MikroConnect, ::testing::Values(ErpServerKind::Live));

TEST(MikroConnectFailure, ARefusedSchemaStatementOrAMissingTableStopsTheStart)
{
    // A null pointer means that the step is left out of the case. A case sets up one obstacle, so
    // the message can be traced to it.
    struct Case {
        const char* name;
        const char* dropKey;   // a table that lacks its key
        const char* refuse;    // a statement part the database refuses
        const char* dropTable; // a table that is not there
        const char* message;
        bool viewStep;
    };
    const Case cases[] = {
        {"refused ALTER", "DEPOLAR", "ALTER TABLE DEPOLAR", nullptr,
         "ALTER TABLE permission denied on object 'DEPOLAR'", false},
        {"refused CREATE VIEW", nullptr, "CREATE VIEW", nullptr, "CREATE VIEW permission denied in database", true},
        {"a missing table", nullptr, nullptr, "KASALAR", "has no table KASALAR", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own server and world, so a refusal or a dropped table does not reach
        // the next one.
        SqliteErpServer server;
        MikroWorld world(server);
        if (c.dropKey)
            world.dropKeyColumns({QLatin1String(c.dropKey)});
        if (c.refuse)
            server.refuse(world.database(), QLatin1String(c.refuse), QString::fromUtf8(c.message));
        if (c.dropTable)
            world.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(c.dropTable)));
        // The connection is made by the explicit ConnectToDB inside the try, so that its exception
        // is caught and examined there.
        auto adapter = world.adapter(false);
        try {
            adapter->ConnectToDB();
            ADD_FAILURE() << "connected";
        } catch (const AdapterError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
            // What the database itself refuses arrives as a DatabaseError; the missing table is
            // reported as another AdapterError. Callers can tell the two apart by type.
            EXPECT_EQ(dynamic_cast<const DatabaseError*>(&e) != nullptr, c.refuse != nullptr);
        }
        const QStringList sent = server.statementsOn(world.database());
        // The lookup in sysobjects belongs to the view step. It may show up only when the key
        // columns went through, so its absence proves that the start stopped at the table that
        // failed.
        EXPECT_EQ(sent.filter(QStringLiteral("sysobjects")).isEmpty(), !c.viewStep);
    }
}

TEST(MikroConnectFailure, AnUnreachableServerGivesAClearErrorWithoutThePassword)
{
    SqliteErpServer server;
    MikroWorld world(server);
    vl::test::expectUnreachableServerFailsClearly<TestMikro>(world.programDir(), world.database());
}
