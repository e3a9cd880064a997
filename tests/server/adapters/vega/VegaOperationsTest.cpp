// VEGA's operations that no part of the server calls: their SQL texts
// against golden files (no stored password among the columns), a KOD column
// chosen by number refused outside 1 to 5, a stored request turned into a
// transfer from warehouse 1 to the salesperson's, and the invoice lines
// still to be loaded on a vehicle in their 516- and 1296-byte blocks.

#include "GoldenFiles.h"
#include "SqliteErpServer.h"
#include "TsqlLiterals.h"
#include "VegaWorldTest.h"

#include "records/RecordLayouts.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vl::test;
using namespace vl::records;
using vl::server::AdapterError;

namespace {

class VegaOperations : public VegaWorldTest {};

} // namespace

// Each text is built by calling the adapter's method directly through TestVega; no statement has
// to run. A change to a text therefore needs its golden file changed with it.
TEST(VegaOperationTexts, EachTextAgainstItsGoldenFile)
{
    SqliteErpServer server;
    VegaWorld world(server);
    // Settings go in before the adapter is made. The apostrophe in O'Neil would end a T-SQL
    // literal early unless it is doubled, so it tries the quoting in whichever text uses this
    // setting.
    world.setSettings({{QStringLiteral("DATABASE/FIYATADI"), QStringLiteral("O'Neil")},
                       {QStringLiteral("BANKAFILTRE/OP"), QStringLiteral("0")},
                       {QStringLiteral("BANKAFILTRE/FIELD"), QStringLiteral("1")},
                       {QStringLiteral("BANKAFILTRE/VALUE"), QStringLiteral("Z")}});
    auto adapter = world.adapter();
    // The lambdas bring methods with different arguments to one signature, so a single loop can
    // check them all. The null date and the id 0 are the inputs behind the two texts whose names
    // end in "-all".
    const std::pair<const char*, std::function<QString(TestVega&)>> cases[] = {
        {"ops-selectbanka", [](TestVega& a) { return a.SelectBankaSQL(); }},
        {"ops-selectdepo", [](TestVega& a) { return a.SelectDepoSQL(); }},
        {"ops-selectkasa", [](TestVega& a) { return a.SelectKasaSQL(); }},
        {"ops-selectsubesendkasa", [](TestVega& a) { return a.SelectSubeSendKasaSQL(); }},
        {"ops-selectsubesendbanka", [](TestVega& a) { return a.SelectSubeSendBankaSQL(); }},
        {"ops-selectsubesendpersonel", [](TestVega& a) { return a.SelectSubeSendPersonelSQL(); }},
        {"ops-selectsubepersonel", [](TestVega& a) { return a.SelectSubePersonelSQL(); }},
        {"ops-selectsubepersonelyetki", [](TestVega& a) { return a.SelectSubePersonelYetkiSQL(101); }},
        {"ops-subesql", [](TestVega& a) { return a.subeSQL(); }},
        {"ops-selectsube", [](TestVega& a) { return a.SelectSubeSQL(4); }},
        {"ops-selectsubestok", [](TestVega& a) { return a.SelectSubeStokSQL(); }},
        {"ops-selectsubebirim", [](TestVega& a) { return a.SelectSubeBirimSQL(); }},
        {"ops-selectsubecari", [](TestVega& a) { return a.SelectSubeCariSQL(); }},
        {"ops-selectsubemuadilkod", [](TestVega& a) { return a.SelectSubeMuadilKodSQL(); }},
        {"ops-kasaadi", [](TestVega& a) { return a.kasaAdiSQL(2); }},
        {"ops-kasasubeadi", [](TestVega& a) { return a.kasaSubeAdiSQL(2); }},
        {"ops-kasaislemleri", [](TestVega& a) { return a.KasaIslemlerSQL(); }},
        {"ops-talepbaslik", [](TestVega& a) { return a.talepBaslikSQL(); }},
        {"ops-talepdetay", [](TestVega& a) { return a.talepDetaySQL(); }},
        {"ops-gpsdata", [](TestVega& a) { return a.GPSDataSQL(); }},
        {"ops-logdata", [](TestVega& a) { return a.LOGDataSQL(); }},
        {"ops-ziyaret", [](TestVega& a) { return a.ziyaretSQL(); }},
        {"ops-listfaturabaslik-day", [](TestVega& a) { return a.listFaturaBaslikSQL(VegaWorld::kNow); }},
        {"ops-listfaturabaslik-all", [](TestVega& a) { return a.listFaturaBaslikSQL(QDateTime()); }},
        {"ops-listfaturadetay", [](TestVega& a) { return a.listFaturaDetaySQL(905, 3); }},
        {"ops-listfaturadetay-all", [](TestVega& a) { return a.listFaturaDetaySQL(0, 5); }},
        {"ops-aracyuklemelist", [](TestVega& a) { return a.CreateAracYuklemeListSQL(); }},
        {"ops-kolilist",
         [](TestVega& a) {
             // addKoliListSQL appends to a list its caller has begun instead of returning a text.
             // The declaration comes first because T-SQL wants a table variable declared before
             // its use in the same batch.
             QStringList sql{QStringLiteral("Declare @KoliTable Table(KOLINO Int)")};
             a.addKoliListSQL(sql, 2);
             return sql.join(QLatin1Char('\n'));
         }},
    };
    for (const auto& [name, sqlOf] : cases) {
        SCOPED_TRACE(name);
        const QString sql = sqlOf(*adapter);
        EXPECT_TRUE(scanTsql(sql).wellFormed);
        // A text may name one of these columns, but then has to select it as, for instance, "NULL
        // AS SQLPASS": the reader still gets the column it expects, with no value in it.
        for (const char* secret : {"PASSWORD", "SQLPASS", "YONETICISIFRESI"}) {
            if (sql.contains(QLatin1String(secret))) {
                EXPECT_TRUE(sql.contains(QStringLiteral("NULL AS ") + QLatin1String(secret))) << secret;
            }
        }
        expectGolden(QStringLiteral(VL_VEGA_GOLDEN_DIR), QLatin1String(name), sql);
    }
}

TEST(VegaOperationTexts, ACodeColumnOrABranchTableThatIsNoNameGivesNoText)
{
    SqliteErpServer server;
    VegaWorld world(server);
    auto adapter = world.adapter();
    // 0 and 6 are the nearest numbers outside the range 1 to 5, and -1 stands for the negative
    // ones.
    for (const qint32 kod : {0, 6, -1}) {
        EXPECT_THROW(adapter->listFaturaDetaySQL(905, kod), AdapterError) << kod;
        QStringList sql;
        EXPECT_THROW(adapter->addKoliListSQL(sql, kod), AdapterError) << kod;
        // The refusal comes before the first append, so a caller that catches the error does not
        // hold half a batch.
        EXPECT_TRUE(sql.isEmpty());
    }
    // The closing bracket would end a bracketed name and the dashes would comment out the rest of
    // the line. A second adapter is made afterwards to work with the new setting.
    world.setSettings({{QStringLiteral("GENEL/SUBETABLENAME"), QStringLiteral("TBLSUBE] --")}});
    auto other = world.adapter();
    EXPECT_THROW(other->subeSQL(), AdapterError);
    EXPECT_THROW(other->SelectSubeSQL(1), AdapterError);
    // The branch name is checked when a text that uses it is built, not when the adapter is made;
    // a bad setting leaves the other texts usable.
    EXPECT_NO_THROW(other->SelectDepoSQL()) << "texts without the branch table stay";
}

TEST_P(VegaOperations, AStoredRequestBecomesATransferToTheSalespersonsWarehouse)
{
    // Warehouse 6 reaches the transfer through this row alone: the request names only salesperson
    // 101.
    world().insert(QStringLiteral("F:TBLPERSONEL"), {{"IND", 101}, {"DEPOIND", 6}});
    // The price comes from the unit row. The request line points to unit 401 and asks for 4, so
    // the transfer's amount should be 4 x 2.5 = 10.00.
    world().insert(QStringLiteral("F:TBLBIRIMLEREX"), {{"IND", 401}, {"STOKNO", 301}, {"SATISFIYATI1", 2.5}});
    world().insert(QStringLiteral("P:TBLTALEPBASLIK"),
                   {{"ID", 7}, {"TARIH", QDateTime(QDate(2024, 3, 1), QTime(0, 0))}, {"PLASIYER", 101}});
    world().insert(QStringLiteral("P:TBLTALEPDETAY"), {{"ID", 1}, {"BASLIKID", 7}, {"BIRIMID", 401}, {"MIKTAR", 4.0}});
    world().insert(QStringLiteral("P:TBLTALEPBASLIK"), {{"ID", 8}, {"PLASIYER", 101}});
    auto adapter = world().adapter();
    m_server->clearLog();
    // Request 8 has a header but no lines, and 99 does not exist. Both calls must return without
    // an error and leave no row in TBLVLONLINEDATA, which is why they come before the one that
    // succeeds.
    adapter->talepToDepoHareket(8);
    adapter->talepToDepoHareket(99);
    EXPECT_EQ(VegaWorld::count(*adapter, QStringLiteral("F:TBLVLONLINEDATA")), 0) << "nothing without lines";
    adapter->talepToDepoHareket(7);
    EXPECT_EQ(VegaWorld::count(*adapter, QStringLiteral("F:TBLVLONLINEDATA")), 1);
    // The transfer is picked from the log by its header INSERT. The parts checked below must all
    // stand in that one statement, since T-SQL variables do not outlive their batch.
    QString transfer;
    for (const QString& sql : m_server->statementsOn(world().database()))
        if (sql.contains(QStringLiteral("INSERT INTO F0012D0003TBLDEPOHARBASLIK(")))
            transfer = sql;
    ASSERT_FALSE(transfer.isEmpty());
    // The date of the request is written day first, 1 March as 01.03.2024, and the quantity with
    // three decimals. The blanks before 10.00 keep it from matching the end of a longer number
    // such as 110.00.
    for (const char* part : {"Set @GDepo = 6", "Set @CDepo = 1", "Set @Personel = 101", "Set @Tarih = '01.03.2024'",
                             "Set @Miktar = 4.000", "  10.00,"})
        EXPECT_TRUE(transfer.contains(QString::fromUtf8(part))) << part;
}

TEST_P(VegaOperations, TheLinesStillToBeLoadedOnAVehicle)
{
    world().insert(QStringLiteral("F:TBLCARI"), {{"IND", 150}, {"FIRMAADI", QStringLiteral("Öztürk Gıda")}});
    world().insert(QStringLiteral("F:TBLBIRIMLEREX"),
                   {{"IND", 401}, {"BIRIMADI", QStringLiteral("KOLİ")}, {"BARCODE", QStringLiteral("869001")}});
    world().insert(QStringLiteral("P:TBLSATFATBASLIK"),
                   {{"IND", 77}, {"FIRMANO", 150}, {"BELGENO", QStringLiteral("B1")}});
    // The two lines belong to the invoice through EVRAKNO 77 and ask for 10 and 3.
    for (const auto& [ind, miktar] : {std::pair{1, 10.0}, std::pair{2, 3.0}})
        world().insert(QStringLiteral("P:TBLSATFATHAREKET"),
                       {{"IND", ind},
                        {"EVRAKNO", 77},
                        {"BIRIMEX", 401},
                        {"STOKKODU", QStringLiteral("S%1").arg(ind)},
                        {"MALINCINSI", QStringLiteral("Çay")},
                        {"MIKTAR", miktar}});
    world().insert(QStringLiteral("P:TBLARACYUKLEMEDETAY"), {{"ID", 1}, {"EXTERNALID", 1}, {"MIKTAR", 4.0}});
    world().insert(QStringLiteral("P:TBLARACYUKLEMEDETAY"), {{"ID", 2}, {"EXTERNALID", 2}, {"MIKTAR", 3.0}});
    auto adapter = world().adapter();
    QByteArray S;
    adapter->CreateFaturaStream(S, QStringLiteral("B1"));
    // Stops the test before recordAt reads blocks that may not be there. The sum is one header
    // block and one line block, 1812 bytes.
    ASSERT_EQ(S.size(), 516 + 1296) << "one line left to load";
    const auto head = recordAt<TAracYuklemeBaslikRecord>(S, 0);
    EXPECT_EQ(head.BASLIKID, 77);
    EXPECT_EQ(text(head.FIRMAADI), QStringLiteral("Öztürk Gıda"));
    // The line block starts straight after the 516-byte header, with nothing between them.
    const auto line = recordAt<TAracYuklemeSatirRecord>(S, 516);
    EXPECT_EQ(line.DETAYID, 1);
    EXPECT_EQ(text(line.STOKKODU), QStringLiteral("S1"));
    EXPECT_EQ(text(line.CINSI), QStringLiteral("Çay"));
    EXPECT_EQ(text(line.BARKOD), QStringLiteral("869001"));
    EXPECT_EQ(text(line.BIRIMADI), QStringLiteral("KOLİ"));
    EXPECT_DOUBLE_EQ(line.MIKTAR, 6.0);

    world().insert(QStringLiteral("P:TBLARACYUKLEMEDETAY"), {{"ID", 3}, {"EXTERNALID", 1}, {"MIKTAR", 6.0}});
    // S still holds the 1812 bytes of the first answer. Once it is emptied, the next check shows
    // that a fully loaded invoice adds nothing, not even its header.
    S.clear();
    adapter->CreateFaturaStream(S, QStringLiteral("B1"));
    EXPECT_TRUE(S.isEmpty()) << "all is loaded";
    adapter->CreateFaturaStream(S, QStringLiteral("B1' OR 1=1 --"));
    EXPECT_TRUE(S.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(OnDouble, VegaOperations, ::testing::Values(ErpServerKind::Double));
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, VegaOperations, ::testing::Values(ErpServerKind::Live));
