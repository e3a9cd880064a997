// The T-SQL the adapter sends for its downloads, counts and the company
// look-up, against golden files (golden/sql-*.sql): each download with the
// default settings, first and later pages, both editions, and a company code
// with a quote. The text is what a real SQL Server would run; the double
// runs it after a light rewrite.

#include "CodesWorld.h"
#include "GoldenFiles.h"
#include "SqliteErpServer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vl::test;

namespace {

using Call = std::function<void(TestCodes&)>;

struct Golden {
    const char* name;
    Call call;
};

// The statements one call sends to the company database, one after another.
QString statementsOf(CodesWorld& world, TestCodes& adapter, const Call& call)
{
    world.server().clearLog();
    call(adapter);
    return world.server().statementsOn(world.company()).join(QStringLiteral("\r\n\r\n"));
}

void expectGoldens(CodesWorld& world, TestCodes& adapter, const std::vector<Golden>& cases)
{
    for (const Golden& c : cases) {
        SCOPED_TRACE(c.name);
        vl::test::expectGolden(QStringLiteral(VL_CODES_GOLDEN_DIR), QStringLiteral("sql-") + QLatin1String(c.name),
                               statementsOf(world, adapter, c.call));
    }
}

} // namespace

TEST(CodesSqlText, EachDownloadOfTheMarketEdition)
{
    SqliteErpServer server;
    CodesWorld world(server);
    auto adapter = world.adapter();
    QByteArray S;
    expectGoldens(world, *adapter,
                  {
                      {"stoklar-first", [&](TestCodes& a) { a.CreateStokStream(S, -1); }},
                      {"stoklar-later", [&](TestCodes& a) { a.CreateStokStream(S, 250); }},
                      {"birimler", [&](TestCodes& a) { a.CreateBirimStream(S, -1); }},
                      {"cariler", [&](TestCodes& a) { a.CreateCariStream(S, 7345); }},
                      {"depolar", [&](TestCodes& a) { a.CreateDepoStream(S); }},
                      {"personeller", [&](TestCodes& a) { a.CreatePersonelStream(S); }},
                      {"bankalar", [&](TestCodes& a) { a.CreateBankalarStream(S); }},
                      {"kasalar", [&](TestCodes& a) { a.CreateKasalarStream(S); }},
                      {"kartanlasmalari", [&](TestCodes& a) { a.CreateVISAKartStream(S); }},
                      {"envanter", [&](TestCodes& a) { a.CreateEnvanterStream(S); }},
                      {"ekstre", [&](TestCodes& a) { a.CreateEkstreStream(5, S); }},
                      {"faturadetay", [&](TestCodes& a) { a.CreateFaturaDetayStream(0, 905, S); }},
                      {"startsend-market", [&](TestCodes& a) { a.StartSend(S); }},
                  });
    world.server().clearLog();
    adapter->CreatePictureStream(S, -1);
    EXPECT_TRUE(world.server().statementsOn(world.company()).isEmpty()) << "the market edition has no pictures";
}

TEST(CodesSqlText, TheStandardEditionAndTheSettingsThatShapeTheStatements)
{
    SqliteErpServer server;
    CodesWorld world(server);
    world.setSettings({{QStringLiteral("CODES/MARKET"), QStringLiteral("0")},
                       {QStringLiteral("GENEL/MAXSENDRECORD"), QStringLiteral("2")},
                       {QStringLiteral("DATABASE/FIRMAADI"), QStringLiteral("O'Neil")}});
    auto adapter = world.adapter(false);
    QByteArray S;
    expectGoldens(world, *adapter,
                  {
                      {"donem", [](TestCodes& a) { a.ConnectToDB(); }},
                      {"stoklar-top2", [&](TestCodes& a) { a.CreateStokStream(S, 41); }},
                      {"resim", [&](TestCodes& a) { a.CreatePictureStream(S, 41); }},
                      {"startsend-standard", [&](TestCodes& a) { a.StartSend(S); }},
                  });
}
