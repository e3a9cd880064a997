// The "-U" start on VEGA: the columns the adapter adds to TBLPERSONEL and
// to the branch table (only the missing ones, names compared without case,
// a refused one not stopping the others, a branch name that is no
// identifier sending nothing), and, on a real SQL Server, the extra tables
// at both levels whatever "-D" says.

#include "SqliteErpServer.h"
#include "VegaWorldTest.h"

#include "adapters/base/VLDataEntry.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QRegularExpression>

using namespace vl::test;
using vl::server::AdapterError;

namespace {

// The ALTER statements the adapter sent, one "TABLE COLUMN" each.
QStringList alters(ErpTestServer& server, const QString& database)
{
    // The blank at the end requires something after the column name, normally its type. "ALTER
    // TABLE F0012TBLPERSONEL ADD DEPOKARTNO INT" gives "F0012TBLPERSONEL DEPOKARTNO"; a name in
    // brackets would not match.
    static const QRegularExpression alter(QStringLiteral(R"(ALTER TABLE (\w+) ADD (\w+) )"));
    QStringList out;
    for (const QString& sql : server.statementsOn(database)) {
        // One logged statement may hold several ALTERs, so all matches are collected, in the order
        // they were sent.
        auto it = alter.globalMatch(sql);
        while (it.hasNext()) {
            const auto m = it.next();
            out << m.captured(1) + QLatin1Char(' ') + m.captured(2);
        }
    }
    return out;
}

} // namespace

TEST(VegaSchema, OnlyTheMissingColumnsAreAdded)
{
    SqliteErpServer server;
    VegaWorld world(server);
    auto adapter = world.adapter();
    // Emptied after the adapter is made, so what was sent before the check is not counted.
    server.clearLog();
    adapter->checkExtraColumns();
    // The comparison covers order and number as well as names: the TBLPERSONEL column comes first,
    // and a column sent twice would fail. A new column in the adapter needs its entry here, at its
    // place.
    const QStringList expected{QStringLiteral("F0012TBLPERSONEL DEPOKARTNO"),
                               QStringLiteral("F0012TBLSUBELER DATABASEADI"),
                               QStringLiteral("F0012TBLSUBELER DEPO"),
                               QStringLiteral("F0012TBLSUBELER PERSONEL"),
                               QStringLiteral("F0012TBLSUBELER KASA"),
                               QStringLiteral("F0012TBLSUBELER BANKA"),
                               QStringLiteral("F0012TBLSUBELER YONETICIKULLANICIADI"),
                               QStringLiteral("F0012TBLSUBELER YONETICISIFRESI"),
                               QStringLiteral("F0012TBLSUBELER IPADRESI"),
                               QStringLiteral("F0012TBLSUBELER SQLUSER"),
                               QStringLiteral("F0012TBLSUBELER SQLPASS"),
                               QStringLiteral("F0012TBLSUBELER POSIP"),
                               QStringLiteral("F0012TBLSUBELER POSPORT")};
    EXPECT_EQ(alters(server, world.database()), expected);
    // alters() drops the type, so the type of one column is checked in the raw text.
    EXPECT_TRUE(server.statementsOn(world.database())
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("ALTER TABLE F0012TBLPERSONEL ADD DEPOKARTNO INT")));
}

TEST(VegaSchema, ARefusedColumnIsSavedAndTheNextOneTried)
{
    SqliteErpServer server;
    VegaWorld world(server);
    // The refusal is tied to a piece of the statement's text, so the other ALTERs on the same
    // table still go through.
    server.refuse(world.database(), QStringLiteral("ADD DATABASEADI"),
                  QStringLiteral("ALTER TABLE permission denied on object 'F0012TBLSUBELER'."));
    auto adapter = world.adapter();
    server.clearLog();
    adapter->checkExtraColumns();
    const QStringList sent = alters(server, world.database());
    // The log holds what was sent, including what the server refused. POSPORT is the last column
    // in the list of the test above, so finding it shows that the run went on to the end.
    EXPECT_TRUE(sent.contains(QStringLiteral("F0012TBLSUBELER DATABASEADI")));
    EXPECT_TRUE(sent.contains(QStringLiteral("F0012TBLSUBELER POSPORT")));
    QDirIterator hata(world.path(QStringLiteral("SQL/HATA")), {QStringLiteral("EXEC_*VLVEGADATAMOD.SQL")}, QDir::Files,
                      QDirIterator::Subdirectories);
    EXPECT_TRUE(hata.hasNext()) << "the refused ALTER is kept";
}

TEST(VegaSchema, ABranchTableThatIsNoNameOrMissingStopsTheCheck)
{
    struct Case {
        const char* name;
        const char* subeTable;
        const char* message;
        bool anySent;
    };
    // The first name fails the check of its form, before any SQL is sent. The second is well
    // formed, so the adapter has to ask the database, and the error names the table with its F0012
    // prefix.
    const Case cases[] = {
        {"no identifier", "TBLSUBE; DROP TABLE X", "not a valid table", false},
        {"a table VEGA lacks", "TBLSUBEYOK", "F0012TBLSUBEYOK", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SqliteErpServer server;
        VegaWorld world(server);
        world.setSettings({{QStringLiteral("GENEL/SUBETABLENAME"), QString::fromUtf8(c.subeTable)}});
        auto adapter = world.adapter();
        server.clearLog();
        try {
            adapter->checkExtraColumns();
            // Reached only when no error was thrown; without it a check that passed quietly would
            // count as a success.
            ADD_FAILURE() << "checked";
        } catch (const AdapterError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
        EXPECT_EQ(!server.statementsOn(world.database()).isEmpty(), c.anySent);
    }
}

namespace {

class VegaSchemaLive : public VegaWorldTest {};

} // namespace

TEST_P(VegaSchemaLive, AfterTheUpdateStartTheSalespeopleAndTheDuplicateLogWork)
{
    if (!live())
        GTEST_SKIP() << "the extra tables are made through the real SQL Server's catalogue";
    // The second pass drops the tables that the first one had made again, so both values of the
    // flag start from the same gap: one table under F0012 and one under F0012D0003.
    for (const bool periodPrefix : {false, true}) {
        SCOPED_TRACE(periodPrefix ? "with -D" : "without -D");
        world().exec(QStringLiteral("DROP TABLE F0012TBLVLONLINEDATA"));
        world().exec(QStringLiteral("DROP TABLE F0012D0003TBLPERSONELHELPER"));
        auto adapter = world().adapter();
        QStringList log;
        // The progress lines are kept to be printed if the salesperson stream below fails, as they
        // tell what happened to the tables.
        adapter->checkExtraTable(periodPrefix, [&log](const QString& line) { log << line; });
        world().insert(QStringLiteral("F:TBLPERSONEL"), {{"IND", 101}, {"AD", QStringLiteral("Ayşe")}});
        QByteArray S;
        EXPECT_NO_THROW(adapter->CreatePersonelStream(S)) << log.join(QLatin1Char('\n')).toStdString();
        vl::server::VLDataEntry entry;
        entry.modul = 2;
        entry.personel = 101;
        entry.cari = 150;
        entry.tarih = VegaWorld::kNow;
        entry.tutar = 10;
        // The outer check catches a throw, such as one from a missing table; the inner one expects
        // no duplicate, because the log table is new and empty.
        EXPECT_NO_THROW(EXPECT_FALSE(adapter->checkVLDataExist(entry, vl::server::VLTimeMatch::SameMinute, true)));
        // The next pass inserts salesperson 101 again and must not find the old row.
        world().exec(QStringLiteral("DELETE FROM F0012TBLPERSONEL"));
    }
}

INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, VegaSchemaLive, ::testing::Values(ErpServerKind::Live));
