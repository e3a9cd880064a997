// The T-SQL the adapter sends for its downloads and the SQL texts it gives
// the administration windows, against golden texts (golden/*.sql): every
// one with the default settings, then the settings that shape them
// (filters with a quote in the value, the price list O'Neil, the page size,
// ARCTOS, SENDDOVIZ, DEPOID and KASAID). Key lists from a window are
// converted strictly: a list that is not one of integers gives no text.

#include "GoldenFiles.h"
#include "SqliteErpServer.h"
#include "TsqlLiterals.h"
#include "VegaWorld.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vl::test;
using vl::server::AdapterError;

namespace {

using SqlOf = std::function<QString(TestVega&)>;

// One golden text: the file's name and the way to get the SQL from an adapter. The function runs
// only when expectGoldenSql calls it, so building the list sends nothing.
struct Golden {
    const char* name;
    SqlOf sqlOf;
};

// A download's case: the statements it sends, one a line.
Golden sent(VegaWorld& world, const char* name, const std::function<void(TestVega&)>& call)
{
    // world is held by reference and must outlive the case; call is copied. Clearing the log first
    // leaves only this case's statements in it, whatever ran on the adapter before, and
    // statementsOn narrows them to the world's database.
    return {name, [&world, call](TestVega& a) {
                world.server().clearLog();
                call(a);
                return world.server().statementsOn(world.database()).join(QLatin1Char('\n'));
            }};
}

void expectGoldenSql(TestVega& adapter, const Golden& g)
{
    SCOPED_TRACE(g.name);
    const QString sql = g.sqlOf(adapter);
    const TsqlScan scan = scanTsql(sql);
    // EXPECT, not ASSERT, so a malformed text still reaches the golden comparison.
    EXPECT_TRUE(scan.wellFormed) << scan.error.toStdString();
    expectGolden(QStringLiteral(VL_VEGA_GOLDEN_DIR), QLatin1String(g.name), sql);
}

} // namespace

// Runs the whole list on one adapter, so the cases share its connection and the buffer S. What the
// downloads put into S is not looked at; only the SQL counts.
TEST(VegaSqlText, EachStatementWithTheDefaultSettings)
{
    SqliteErpServer server;
    VegaWorld world(server);
    // The settings are written before the adapter is made from them. SENDDOVIZ is on here so that
    // the currency download has a golden text; the next test leaves it out and records the off
    // case.
    world.setSettings({{QStringLiteral("GENEL/SENDDOVIZ"), QStringLiteral("1")}});
    // The world does not make these tables by itself; the card agreement case runs with them in
    // place.
    world.createCardAgreements();
    auto adapter = world.adapter();
    QByteArray S;
    // The four document kinds of CreateFaturaDetayStream, 0 to 3, each have a case, and the
    // talepfatura case relies on the world's fixed clock standing on a Saturday. Among the key
    // lists, ' 5,7 ' shows that blanks at the ends are accepted and '5,-7' that a negative key is.
    const Golden cases[] = {
        sent(world, "cari-first-page", [&](TestVega& a) { a.CreateCariStream(S, -1); }),
        sent(world, "cari-later-page", [&](TestVega& a) { a.CreateCariStream(S, 500); }),
        sent(world, "stok", [&](TestVega& a) { a.CreateStokStream(S, -1); }),
        sent(world, "birim", [&](TestVega& a) { a.CreateBirimStream(S, 250); }),
        sent(world, "depo", [&](TestVega& a) { a.CreateDepoStream(S); }),
        sent(world, "personel", [&](TestVega& a) { a.CreatePersonelStream(S); }),
        sent(world, "picture", [&](TestVega& a) { a.CreatePictureStream(S, 100); }),
        sent(world, "startsend", [&](TestVega& a) { a.StartSend(S); }),
        sent(world, "muadilkod", [&](TestVega& a) { a.CreateMuadilKodStream(S); }),
        sent(world, "doviz", [&](TestVega& a) { a.CreateDovizStream(S); }),
        sent(world, "bankalar", [&](TestVega& a) { a.CreateBankalarStream(S); }),
        sent(world, "kasalar", [&](TestVega& a) { a.CreateKasalarStream(S); }),
        sent(world, "kartanlasma", [&](TestVega& a) { a.CreateVISAKartStream(S); }),
        sent(world, "envanter", [&](TestVega& a) { a.CreateEnvanterStream(S); }),
        sent(world, "ekstre", [&](TestVega& a) { a.CreateEkstreStream(150, S); }),
        sent(world, "detayekstre", [&](TestVega& a) { a.CreateDetayEkstreStream(150, S); }),
        sent(world, "faturadetay-0-sales", [&](TestVega& a) { a.CreateFaturaDetayStream(0, 905, S); }),
        sent(world, "faturadetay-1-sales-return", [&](TestVega& a) { a.CreateFaturaDetayStream(1, 905, S); }),
        sent(world, "faturadetay-2-purchase", [&](TestVega& a) { a.CreateFaturaDetayStream(2, 905, S); }),
        sent(world, "faturadetay-3-purchase-return", [&](TestVega& a) { a.CreateFaturaDetayStream(3, 905, S); }),
        sent(world, "stoksatisfiyatlari", [&](TestVega& a) { a.createStokSatisFiyatlariStream(150, 20, S); }),
        sent(world, "talepfatura-saturday", [&](TestVega& a) { a.createTalepFatura(3, 101, S); }),
        Golden{"selectcari-all", [](TestVega& a) { return a.SelectCariSQL(QString(), true); }},
        Golden{"selectcari-not-in", [](TestVega& a) { return a.SelectCariSQL(QStringLiteral(" 5,7 "), true); }},
        Golden{"selectcari-in", [](TestVega& a) { return a.SelectCariSQL(QStringLiteral("5"), false); }},
        Golden{"readcari-all", [](TestVega& a) { return a.ReadCariSQL(QString()); }},
        Golden{"readcari-in", [](TestVega& a) { return a.ReadCariSQL(QStringLiteral("5,-7")); }},
        Golden{"selectpersonel", [](TestVega& a) { return a.SelectPersonelSQL(); }},
        Golden{"selectstok", [](TestVega& a) { return a.SelectStokSQL(4); }},
    };
    for (const Golden& g : cases)
        expectGoldenSql(*adapter, g);
}

TEST(VegaSqlText, SettingsShapeTheStatements)
{
    SqliteErpServer server;
    VegaWorld world(server);
    // Set together in one world, since they shape different statements. The filter values carry
    // what needs care in SQL: quotes, Turkish letters and, in the bank filter, the wildcards of
    // LIKE with an opening bracket.
    world.setSettings({{QStringLiteral("CARIFILTRE/OP"), QStringLiteral("0")},
                       {QStringLiteral("CARIFILTRE/FIELD"), QStringLiteral("1")},
                       {QStringLiteral("CARIFILTRE/VALUE"), QStringLiteral("O'Ne")},
                       {QStringLiteral("STOKFILTRE/OP"), QStringLiteral("4")},
                       {QStringLiteral("STOKFILTRE/FIELD"), QStringLiteral("4")},
                       {QStringLiteral("STOKFILTRE/VALUE"), QStringLiteral("İÇ'EÇEK")},
                       {QStringLiteral("BANKAFILTRE/OP"), QStringLiteral("2")},
                       {QStringLiteral("BANKAFILTRE/FIELD"), QStringLiteral("0")},
                       {QStringLiteral("BANKAFILTRE/VALUE"), QStringLiteral("%_['")},
                       {QStringLiteral("DATABASE/FIYATADI"), QStringLiteral("O'Neil")},
                       {QStringLiteral("GENEL/MAXSENDRECORD"), QStringLiteral("2")},
                       {QStringLiteral("VEGA/ARCTOS"), QStringLiteral("1")},
                       {QStringLiteral("GENEL/DEPOID"), QStringLiteral("3")},
                       {QStringLiteral("GENEL/KASAID"), QStringLiteral("5")}});
    world.createCardAgreements();
    auto adapter = world.adapter();
    QByteArray S;
    const Golden cases[] = {
        sent(world, "set-cari", [&](TestVega& a) { a.CreateCariStream(S, 7); }),
        sent(world, "set-stok", [&](TestVega& a) { a.CreateStokStream(S, 7); }),
        sent(world, "set-birim", [&](TestVega& a) { a.CreateBirimStream(S, 7); }),
        sent(world, "set-personel", [&](TestVega& a) { a.CreatePersonelStream(S); }),
        sent(world, "set-startsend", [&](TestVega& a) { a.StartSend(S); }),
        sent(world, "set-muadilkod", [&](TestVega& a) { a.CreateMuadilKodStream(S); }),
        sent(world, "set-bankalar", [&](TestVega& a) { a.CreateBankalarStream(S); }),
        sent(world, "set-kartanlasma", [&](TestVega& a) { a.CreateVISAKartStream(S); }),
        sent(world, "set-doviz-off", [&](TestVega& a) { a.CreateDovizStream(S); }),
    };
    for (const Golden& g : cases)
        expectGoldenSql(*adapter, g);
}

TEST(VegaSqlText, KeyListsThatAreNotIntegersGiveNoText)
{
    SqliteErpServer server;
    VegaWorld world(server);
    auto adapter = world.adapter();
    // One list per way to fail: a part that is no number, a bracket that would end the key list
    // and add a condition, a number beyond 32 bits, and an empty part between two commas.
    // SelectCariSQL is tried with both values of its flag, as each gives a different condition.
    for (const char* eid : {"12,x", "1) OR (1=1", "99999999999", "5,,6"}) {
        SCOPED_TRACE(eid);
        const QString list = QString::fromLatin1(eid);
        EXPECT_THROW(adapter->SelectCariSQL(list, true), AdapterError);
        EXPECT_THROW(adapter->SelectCariSQL(list, false), AdapterError);
        EXPECT_THROW(adapter->ReadCariSQL(list), AdapterError);
    }
}

TEST(VegaSqlText, AnUnknownDocumentKindIsRefusedBeforeAnySql)
{
    SqliteErpServer server;
    VegaWorld world(server);
    auto adapter = world.adapter();
    // Making the adapter may have sent statements; without this the emptiness check below would
    // count them.
    server.clearLog();
    QByteArray S;
    // -1 and 4 lie just outside the kinds 0 to 3, and 100 lies far off. The buffer must stay empty
    // as well, so a refusal leaves the caller no half-written download.
    for (const qint32 kind : {-1, 4, 100})
        EXPECT_THROW(adapter->CreateFaturaDetayStream(kind, 905, S), AdapterError) << kind;
    EXPECT_TRUE(server.statementsOn(world.database()).isEmpty());
    EXPECT_TRUE(S.isEmpty());
}
