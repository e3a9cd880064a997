// The T-SQL the adapter sends, against golden files (golden/*.sql, written
// anew when VL_UPDATE_GOLDEN is set): the schema it adds at a start on a
// bare Mikro database, every download with its pages, and every list text.
// The text is what a real SQL Server runs; the double only records it.

#include "GoldenFiles.h"
#include "MikroWorld.h"
#include "SqliteErpServer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vl::test;

namespace {

// Named statements one after the other, each under a "-- name" line, as
// one golden file.
void expectGoldenStatements(const QString& file, const QList<std::pair<QString, QString>>& statements)
{
    // Section names come from the caller and a blank line parts the sections. Two pairs named a
    // and b give "-- a", the text of a, an empty line, "-- b" and the text of b, so a changed
    // statement shows up under its own name.
    QStringList parts;
    for (const auto& [name, sql] : statements)
        parts << QStringLiteral("-- ") + name + QLatin1Char('\n') + sql;
    vl::test::expectGolden(QStringLiteral(VL_MIKRO_GOLDEN_DIR), file, parts.join(QStringLiteral("\n\n")));
}

using Call = std::function<void(TestMikro&)>;

} // namespace

TEST(MikroSqlText, AStartOnABareDatabaseAddsTheSixKeysInOrderThenTheView)
{
    SqliteErpServer server;
    MikroWorld world(server);
    // The columns have to go before adapter() is called: that call connects, and it is the connect
    // that adds the keys and the view.
    world.dropKeyColumns(MikroWorld::kKeyedTables);
    auto adapter = world.adapter();
    QList<std::pair<QString, QString>> ddl;
    // The statements keep the order in which they were sent, so the golden file pins the order as
    // well as the text. The first three words become the section name: "ALTER TABLE DEPOLAR ADD
    // VLID ..." is filed under "ALTER TABLE DEPOLAR".
    for (const QString& s : server.statementsOn(world.database()))
        if (s.startsWith(QLatin1String("ALTER TABLE")) || s.startsWith(QLatin1String("CREATE VIEW")))
            ddl.append({s.section(QLatin1Char(' '), 0, 2), s});
    expectGoldenStatements(QStringLiteral("schema"), ddl);
}

TEST(MikroSqlText, EachDownloadAndItsPages)
{
    SqliteErpServer server;
    MikroWorld world(server);
    // Set before the adapter is made, since an adapter works on the VELMORA.DAT it finds at that
    // time.
    world.setSettings({{QStringLiteral("GENEL/MAXSENDRECORD"), QStringLiteral("50")}});
    auto adapter = world.adapter();
    // Every call writes into this one buffer and its bytes are not compared; only the statements
    // sent count here. The lambdas hold it by reference, so it must outlive the loop below.
    QByteArray S;
    const std::pair<const char*, Call> calls[] = {
        {"counts", [&](TestMikro& a) { a.StartSend(S); }},
        {"salespeople", [&](TestMikro& a) { a.CreatePersonelStream(S); }},
        {"depots", [&](TestMikro& a) { a.CreateDepoStream(S); }},
        {"stock cards, first page", [&](TestMikro& a) { a.CreateStokStream(S, -1); }},
        {"stock cards, later page", [&](TestMikro& a) { a.CreateStokStream(S, 250); }},
        {"units, first call", [&](TestMikro& a) { a.CreateBirimStream(S, -1); }},
        {"units, later call", [&](TestMikro& a) { a.CreateBirimStream(S, 80); }},
        {"customers, first page", [&](TestMikro& a) { a.CreateCariStream(S, -1); }},
        {"customers, later page", [&](TestMikro& a) { a.CreateCariStream(S, 7345); }},
        {"flag codes", [&](TestMikro& a) { a.CreateBayrakKodStream(S); }},
        {"cash boxes", [&](TestMikro& a) { a.CreateKasalarStream(S); }},
        {"banks", [&](TestMikro& a) { a.CreateBankalarStream(S); }},
        {"stock on hand", [&](TestMikro& a) { a.CreateEnvanterStream(S); }},
        {"statement", [&](TestMikro& a) { a.CreateEkstreStream(17, S); }},
    };
    QList<std::pair<QString, QString>> statements;
    for (const auto& [name, call] : calls) {
        // Without this the first section would also hold what the connect sent, and each later one
        // the statements of the calls before it.
        server.clearLog();
        call(*adapter);
        const QStringList sent = server.statementsOn(world.database());
        // A call that sends nothing still gets a section, reading "(none)", so a download that
        // falls silent changes the golden file instead of vanishing from it.
        statements.append(
            {QLatin1String(name), sent.isEmpty() ? QStringLiteral("(none)") : sent.join(QLatin1Char('\n'))});
    }
    expectGoldenStatements(QStringLiteral("downloads"), statements);
}

TEST(MikroSqlText, EachListText)
{
    SqliteErpServer server;
    MikroWorld world(server);
    // No connection is needed, as these methods return their text and nothing is read from the
    // server's log.
    auto adapter = world.adapter(false);
    expectGoldenStatements(
        QStringLiteral("lists"),
        {
            {QStringLiteral("customers but 3 and 7"), adapter->SelectCariSQL(QStringLiteral("3,7"), true)},
            {QStringLiteral("all customers"), adapter->SelectCariSQL(QString(), false)},
            {QStringLiteral("customers 3 and 7"), adapter->ReadCariSQL(QStringLiteral(" 3, 7"))},
            {QStringLiteral("all customers, chosen"), adapter->ReadCariSQL(QString())},
            {QStringLiteral("salespeople"), adapter->SelectPersonelSQL()},
            {QStringLiteral("depots"), adapter->SelectDepoSQL()},
            {QStringLiteral("cash boxes"), adapter->SelectKasaSQL()},
            {QStringLiteral("stock requests"), adapter->talepBaslikSQL()},
            {QStringLiteral("stock request lines"), adapter->talepDetaySQL()},
            {QStringLiteral("visits"), adapter->ziyaretSQL()},
            {QStringLiteral("GPS points"), adapter->GPSDataSQL()},
            {QStringLiteral("activity log"), adapter->LOGDataSQL()},
        });
}
