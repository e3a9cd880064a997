// The way to the period database (catalogue, direct, none), the failures
// on that way, the reservation of document keys and the stock-count
// separator. The catalogue and key cases run on the double and, when
// VL_TEST_MSSQL names one, on a real SQL Server.

#include "SqliteErpServer.h"
#include "UnreachableServer.h"
#include "VelmoraWorldTest.h"

#include "adapters/base/DatabaseError.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <functional>

using namespace vl::test;
using vl::server::AdapterError;
using vl::server::DatabaseError;

namespace {

// Gives the connection tests that also run on a real server a suite name of their own; the failure
// tests below use plain TEST and the double.
class VelmoraConnect : public VelmoraWorldTest {};

} // namespace

// The settings name a firm and a period, the catalogue turns them into a database name, and the
// order in the log of opened databases shows the way taken.
TEST_P(VelmoraConnect, TheCatalogueChoosesThePeriodDatabaseOfTheFirm)
{
    struct Case {
        const char* firma;
        const char* donem;
        QString database; // empty: no period database
    };
    // Period 2023 exists for firm 02, so 01/2023 shows that the period is looked up within its
    // firm and not by its name alone.
    const Case cases[] = {
        {"01", "2024", world().period()},
        {"02", "2023", world().otherPeriod()},
        {"01", "2023", QString()}, // a period of another firm only
        {"03", "2024", QString()},
    };
    for (const Case& c : cases) {
        world().setSettings({{QStringLiteral("DATABASE/FIRMAADI"), QString::fromLatin1(c.firma)},
                             {QStringLiteral("DATABASE/DONEMADI"), QString::fromLatin1(c.donem)}});
        // The log is emptied before the adapter is made, since adapter() is what connects.
        m_server->clearLog();
        auto adapter = world().adapter();
        const std::string name = std::string(c.firma) + "/" + c.donem;
        if (c.database.isEmpty()) {
            EXPECT_EQ(m_server->opened(), QStringList{world().catalogue()}) << name;
            EXPECT_FALSE(adapter->isConnected()) << name;
            QByteArray S;
            // Without a period database the adapter is still made, and the missing connection
            // shows as an AdapterError at the first download instead of an empty result.
            try {
                adapter->CreateDepoStream(S);
                ADD_FAILURE() << name << ": a download ran without a period database";
            } catch (const AdapterError& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("not connected"))) << e.message().toStdString();
            }
        } else {
            EXPECT_EQ(m_server->opened(), (QStringList{world().catalogue(), c.database})) << name;
            EXPECT_TRUE(adapter->isConnected()) << name;
        }
    }
}

// A direct connection opens the period database alone. It still needs DATABASE/DATABASE to be
// filled, although that database is never opened on this way.
TEST_P(VelmoraConnect, DirectConnectionSkipsTheCatalogueButNeedsItsName)
{
    struct Case {
        const char* name;
        QMap<QString, QString> settings;
        QStringList opened;
    };
    const QString catalogue = world().catalogue();
    const QString period = world().period();
    // The third case names the other period as the direct database, so opening the usual one
    // proves that the name is ignored while CONNECTDIRECT is 0. It also writes the catalogue name
    // back, which the case before had emptied, as the cases share one world.
    const Case cases[] = {
        {"direct",
         {{QStringLiteral("GENEL/CONNECTDIRECT"), QStringLiteral("1")},
          {QStringLiteral("GENEL/DIRECTCONNECTDATABASE"), period}},
         {period}},
        {"direct without a catalogue name",
         {{QStringLiteral("GENEL/CONNECTDIRECT"), QStringLiteral("1")},
          {QStringLiteral("GENEL/DIRECTCONNECTDATABASE"), period},
          {QStringLiteral("DATABASE/DATABASE"), QString()}},
         {}},
        {"direct database named but not chosen",
         {{QStringLiteral("GENEL/CONNECTDIRECT"), QStringLiteral("0")},
          {QStringLiteral("GENEL/DIRECTCONNECTDATABASE"), world().otherPeriod()},
          {QStringLiteral("DATABASE/DATABASE"), catalogue}},
         {catalogue, period}},
        {"direct without a database name",
         {{QStringLiteral("GENEL/CONNECTDIRECT"), QStringLiteral("1")},
          {QStringLiteral("GENEL/DIRECTCONNECTDATABASE"), QString()}},
         {}},
    };
    for (const Case& c : cases) {
        world().setSettings(c.settings);
        m_server->clearLog();
        auto adapter = world().adapter();
        EXPECT_EQ(m_server->opened(), c.opened) << c.name;
        // Each case that opens anything ends in the period database, so connected and a non-empty
        // list go together.
        EXPECT_EQ(adapter->isConnected(), !c.opened.isEmpty()) << c.name;
    }
}

// The next key is one above the higher of two values: the largest key in the header table and the
// largest reservation of the same module.
TEST_P(VelmoraConnect, KeysStayOutOfUseWhileReserved)
{
    auto adapter = world().adapter();
    const QString satfat = QStringLiteral("TBLSATFATBASLIK");
    EXPECT_EQ(adapter->nextKartNo(12, satfat), 1) << "nothing yet";

    // With 7 in the table and 9 reserved for module 12 the next key is 10. The 40 belongs to
    // module 13 and counts for that module only, which gives 41 at the end.
    world().insert(satfat, {{"KARTNO", 7}, {"CARIID", 1}, {"DELETED", 0}});
    world().insert(QStringLiteral("IDRESERV"), {{"KARTNO", 9}, {"MODULID", 12}});
    world().insert(QStringLiteral("IDRESERV"), {{"KARTNO", 40}, {"MODULID", 13}});
    EXPECT_EQ(adapter->nextKartNo(12, satfat), 10) << "above the module's reservation, not another module's";

    // Asking for a key does not reserve it; the caller has to do that, and only then does the next
    // question give 11.
    adapter->reserveKartNo(12, 10);
    EXPECT_EQ(adapter->nextKartNo(12, satfat), 11);
    adapter->releaseKartNo(12, 10);
    // The 9 was put into the table by the test and not by reserveKartNo(), so a release goes by
    // module and number. With both gone, 7 in the header table leads to 8.
    adapter->releaseKartNo(12, 9);
    EXPECT_EQ(adapter->nextKartNo(12, satfat), 8) << "the header table alone";
    EXPECT_EQ(adapter->nextKartNo(13, QStringLiteral("TBLSATFATBASLIK")), 41);
}

INSTANTIATE_TEST_SUITE_P(OnDouble, VelmoraConnect, ::testing::Values(ErpServerKind::Double));
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, VelmoraConnect, ::testing::Values(ErpServerKind::Live));

// Each case breaks a different step on the way: opening the catalogue, reading it, and opening the
// period database. The server's own words have to come through in the DatabaseError.
TEST(VelmoraConnectFailure, EachFailureOnTheWaySaysWhat)
{
    struct Case {
        const char* name;
        // Puts the one failure of the case in place before the adapter exists.
        std::function<void(SqliteErpServer&, VelmoraWorld&)> arrange;
        const char* message;
    };
    const Case cases[] = {
        {"catalogue login",
         [](SqliteErpServer& s, VelmoraWorld& w) {
             s.refuseLogin(w.catalogue(), QStringLiteral("Login failed for user 'vltest'."));
         },
         "Login failed for user 'vltest'."},
        {"catalogue query",
         [](SqliteErpServer& s, VelmoraWorld& w) {
             s.refuse(w.catalogue(), QStringLiteral("FROM TBLDONEMLER"),
                      QStringLiteral("Invalid object name 'TBLDONEMLER'."));
         },
         "Invalid object name 'TBLDONEMLER'."},
        {"period login",
         [](SqliteErpServer& s, VelmoraWorld& w) {
             s.refuseLogin(w.period(), QStringLiteral("The server principal is not able to access the database."));
         },
         "not able to access the database"},
    };
    for (const Case& c : cases) {
        SqliteErpServer server;
        VelmoraWorld world(server);
        c.arrange(server, world);
        // With false the adapter is made without connecting, so that the exception comes from
        // ConnectToDB() inside the try.
        auto adapter = world.adapter(false);
        try {
            adapter->ConnectToDB();
            ADD_FAILURE() << c.name << ": connected";
        } catch (const DatabaseError& e) {
            // Only a part of the message is compared, which leaves room for words the adapter puts
            // around it.
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message)))
                << c.name << ": " << e.message().toStdString();
        }
        // This holds for the last case too, where the catalogue had already been opened before the
        // period database refused.
        EXPECT_FALSE(adapter->isConnected()) << c.name;
    }
}

// The filter is checked before the first login, so a wrong setting shows even when no server could
// be reached. FIELD 9 is the first value past the known range of 0 to 8.
TEST(VelmoraConnectFailure, AFilterNamingNoColumnStopsTheStartBeforeAnyConnection)
{
    SqliteErpServer server;
    VelmoraWorld world(server);
    world.setSettings({{QStringLiteral("STOKFILTRE/OP"), QStringLiteral("0")},
                       {QStringLiteral("STOKFILTRE/FIELD"), QStringLiteral("9")},
                       {QStringLiteral("STOKFILTRE/VALUE"), QStringLiteral("A")}});
    auto adapter = world.adapter(false);
    try {
        adapter->ConnectToDB();
        FAIL() << "connected with a filter on no column";
    } catch (const AdapterError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("[STOKFILTRE] FIELD 9 names no column of TBLSTOKLAR (0 to 8 are known)"));
    }
    // An empty log proves the order: had the check come after the catalogue, its name would stand
    // here.
    EXPECT_TRUE(server.opened().isEmpty());
}

// The shared check is given the Velmora adapter's type, the program directory with its settings
// and the catalogue to ask for.
TEST(VelmoraConnectFailure, AnUnreachableServerGivesAClearErrorWithoutThePassword)
{
    SqliteErpServer server;
    VelmoraWorld world(server);
    vl::test::expectUnreachableServerFailsClearly<TestVelmora>(world.programDir(), world.catalogue());
}

// Reserving and releasing are extras to the import, so a refused INSERT or DELETE is swallowed.
// The next key is still 1, as nothing was stored in either table.
TEST(VelmoraConnectFailure, AReservationThatFailsDoesNotStopTheImport)
{
    SqliteErpServer server;
    VelmoraWorld world(server);
    // The refusals are matched by a piece of the statement, so these texts have to follow the
    // adapter's wording or the test would no longer provoke a failure.
    server.refuse(world.period(), QStringLiteral("IDRESERV (KARTNO"),
                  QStringLiteral("The INSERT permission was denied."));
    server.refuse(world.period(), QStringLiteral("DELETE FROM IDRESERV"),
                  QStringLiteral("The DELETE permission was denied."));
    auto adapter = world.adapter();
    EXPECT_NO_THROW(adapter->reserveKartNo(12, 1));
    EXPECT_NO_THROW(adapter->releaseKartNo(12, 1));
    EXPECT_EQ(adapter->nextKartNo(12, QStringLiteral("TBLSATFATBASLIK")), 1);
}

// The setting asks for | and the file still has to use a semicolon. No connection is needed,
// because a stock count goes to a file.
TEST(VelmoraStockCount, FilesSeparateWithASemicolonWhateverTheSettingSays)
{
    SqliteErpServer server;
    VelmoraWorld world(server);
    world.setSettings({{QStringLiteral("SAYIM/SEPERATOR"), QStringLiteral("|")}});
    auto adapter = world.adapter(false);
    QByteArray S;
    // The first barcode fills 13 characters; A1 is padded with 11 blanks to the same width, as the
    // expected text below shows. Both records go into one stream and come out as one line each.
    for (const auto& [barkod, miktar] : {std::pair{"8690000000011", 3.0}, std::pair{"A1", 1.5}}) {
        auto rec = vl::records::zeroed<vl::records::TSayimRecord>();
        vl::records::StrToWideArray(QString::fromLatin1(barkod), rec.BARKOD);
        rec.MIKTAR = miktar;
        vl::records::appendRecord(S, rec);
    }
    adapter->ReadSayim(QStringLiteral("Depo1"), S);
    // The name of the file is not fixed by the test, so the first one found in SAYIMLAR is read.
    QDirIterator files(world.path(QStringLiteral("SAYIMLAR")), QDir::Files);
    ASSERT_TRUE(files.hasNext());
    QFile f(files.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(f.readAll());
    // The quantities have four decimals, 3 as 3.0000 and 1.5 as 1.5000, and the last line ends
    // with CR LF as well.
    EXPECT_EQ(content, QStringLiteral("8690000000011;3.0000\r\nA1           ;1.5000\r\n"));
}
