// The T-SQL the LOGO adapter sends or hands out, against golden texts: every
// download with the default settings and with the settings that shape it
// (LOGO GO 2, the filters, MAXSENDRECORD), the look-up of a document per
// module, and the lists and look-ups of the windows and callers. The text is
// what a real SQL Server would run; the double only records it.

#include "GoldenFiles.h"
#include "LogoWorld.h"
#include "SqliteErpServer.h"

#include "logo/LogoBelgeLookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace vl::test;
using vl::server::TFaturaTip;

namespace {

void goldenSql(const QString& name, const QString& text)
{
    // VL_LOGO_GOLDEN_DIR has to expand to a string literal, because QStringLiteral accepts nothing
    // else.
    expectGolden(QStringLiteral(VL_LOGO_GOLDEN_DIR), name, text);
}

using Call = std::function<void(TestLogo&)>;
using Cases = std::vector<std::pair<const char*, Call>>;

// Each case's statements to the LOGO database, under a comment naming it.
QString sent(LogoWorld& world, TestLogo& adapter, const Cases& cases)
{
    QStringList out;
    // The cases run in list order on one adapter, so their order is part of the golden text, and
    // whatever an earlier call leaves in the adapter is there for the later ones.
    for (const auto& [name, call] : cases) {
        // Empties the log before each call; without it the statements of connecting, and of each
        // earlier case, would be listed again under this case's heading.
        world.server().clearLog();
        call(adapter);
        out << QStringLiteral("-- ") + QLatin1String(name);
        out << world.server().statementsOn(world.database());
    }
    return out.join(QLatin1Char('\n'));
}

// The download calls, run by sent() once per settings variant. What the calls write to the stream
// is not looked at; only the statements they send reach the golden text.
Cases downloads()
{
    // Static because the lambdas capture nothing and run after this function has returned: they
    // may name a static, while a reference to a local buffer would dangle by then. All cases share
    // it and nothing here clears it between calls.
    static QByteArray S;
    return {
        {"stock cards, first page", [](TestLogo& a) { a.CreateStokStream(S, -1); }},
        {"stock cards, later page", [](TestLogo& a) { a.CreateStokStream(S, 250); }},
        {"units", [](TestLogo& a) { a.CreateBirimStream(S, 12); }},
        {"customers", [](TestLogo& a) { a.CreateCariStream(S, -1); }},
        {"warehouses", [](TestLogo& a) { a.CreateDepoStream(S); }},
        {"salespeople", [](TestLogo& a) { a.CreatePersonelStream(S); }},
        {"stock on hand", [](TestLogo& a) { a.CreateEnvanterStream(S); }},
        {"banks", [](TestLogo& a) { a.CreateBankalarStream(S); }},
        {"cash boxes", [](TestLogo& a) { a.CreateKasalarStream(S); }},
        {"request sales", [](TestLogo& a) { a.createTalepFatura(2, 7, S); }},
        {"counts", [](TestLogo& a) { a.StartSend(S); }},
    };
}

// Gives texts that methods return the same shape as sent() gives to sent statements: a heading
// line, then the text. The texts are already made when they come in, so no server log is involved.
QString returned(const std::vector<std::pair<const char*, QString>>& texts)
{
    QStringList out;
    for (const auto& [name, text] : texts)
        out << QStringLiteral("-- ") + QLatin1String(name) << text;
    return out.join(QLatin1Char('\n'));
}

} // namespace

TEST(LogoSqlText, EachDownloadUnderEachSettingThatShapesIt)
{
    // Each value tests something the statement must carry through: İ needs a Unicode literal
    // (N'...'), the quote in the stock value has to be doubled, and its %1 would be replaced if
    // the text went through another QString::arg() after it was put in. By the filter maps,
    // customer field 12 is CITY, stock field 1 is NAME and bank field 3 is SPECODE; operator 0
    // gives LIKE 'value%'.
    const QString filters[][2] = {
        {QStringLiteral("CARIFILTRE/OP"), QStringLiteral("0")},
        {QStringLiteral("CARIFILTRE/FIELD"), QStringLiteral("12")},
        {QStringLiteral("CARIFILTRE/VALUE"), QStringLiteral("İST")},
        {QStringLiteral("STOKFILTRE/OP"), QStringLiteral("4")},
        {QStringLiteral("STOKFILTRE/FIELD"), QStringLiteral("1")},
        {QStringLiteral("STOKFILTRE/VALUE"), QStringLiteral("O'Neil %1")},
        {QStringLiteral("BANKAFILTRE/OP"), QStringLiteral("5")},
        {QStringLiteral("BANKAFILTRE/FIELD"), QStringLiteral("3")},
        {QStringLiteral("BANKAFILTRE/VALUE"), QStringLiteral("KAPALI")},
        {QStringLiteral("GENEL/MAXSENDRECORD"), QStringLiteral("50")},
    };
    QMap<QString, QString> filtered;
    for (const auto& f : filters)
        filtered.insert(f[0], f[1]);
    struct Variant {
        const char* golden;
        QMap<QString, QString> settings;
    };
    // A copy with one more key, so what the filters and the LOGO GO 2 setting do to one statement
    // together is covered too.
    QMap<QString, QString> filteredGo2 = filtered;
    filteredGo2.insert(QStringLiteral("DATABASE/LOGOGO2"), QStringLiteral("1"));
    const Variant variants[] = {
        {"downloads-default", {}},
        {"downloads-logogo2", {{QStringLiteral("DATABASE/LOGOGO2"), QStringLiteral("1")}}},
        {"downloads-filters", filtered},
        {"downloads-filters-logogo2", filteredGo2},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.golden);
        SqliteErpServer server;
        LogoWorld world(server);
        // Written before the adapter is made, because the adapter is given only the folder in
        // which the settings lie.
        world.setSettings(v.settings);
        auto adapter = world.adapter();
        goldenSql(QLatin1String(v.golden), sent(world, *adapter, downloads()));
    }
}

TEST(LogoSqlText, TheLookupOfADocumentPerModule)
{
    const vl::server::LogoTables tables(QStringLiteral("001"), QStringLiteral("01"), false);
    const QDateTime at(QDate(2024, 3, 3), QTime(14, 5, 9));
    for (qint32 modul : {9, 2, 3, 4, 5, 157, 158, 6, 18, 9996}) {
        SCOPED_TRACE(modul);
        goldenSql(QStringLiteral("lookup-%1").arg(modul), vl::server::LogoBelgeLookup::build(tables, modul, 7, 5, at));
    }
    // A module without a look-up gives an empty text and no exception, so a caller has to test for
    // empty before it sends anything.
    for (qint32 modul : {12, 43, -1})
        EXPECT_TRUE(vl::server::LogoBelgeLookup::build(tables, modul, 7, 5, at).isEmpty()) << modul;
}

TEST(LogoSqlText, ListsAndTextsForWindowsAndCallers)
{
    SqliteErpServer server;
    LogoWorld world(server);
    auto adapter = world.adapter();
    // Set before any text is asked for, so that all texts below come from an adapter in this one
    // state.
    adapter->setQuickMenu(3, 0, 4, QStringLiteral("İÇECEK"), 2);
    const QVariant firma(1);
    const QVariant donem(QStringLiteral("2"));
    // Among the arguments are a key list with a blank after the comma and one without, a quote
    // inside a group name (SU'LAR), a card number given as text, and empty strings, which stand
    // for no choice, as the case names "every customer" and "every sub-group" say.
    goldenSql(QStringLiteral("lists"),
              returned({
                  {"customer picker", adapter->SelectCariSQL(QStringLiteral("12, 15"), true)},
                  {"customer picker, every customer", adapter->SelectCariSQL(QString(), false)},
                  {"chosen customers", adapter->ReadCariSQL(QStringLiteral("12,15"))},
                  {"salespeople", adapter->SelectPersonelSQL()},
                  {"stock cards", adapter->SelectStokSQL(-1)},
                  {"users", adapter->UserNamesSQL()},
                  {"branch users", adapter->SubeUserNamesSQL(QStringLiteral("x"))},
                  {"banks", adapter->SelectBankaSQL()},
                  {"warehouses", adapter->SelectDepoSQL()},
                  {"cash boxes", adapter->SelectKasaSQL()},
                  {"units", adapter->selectBirimSQL()},
                  {"stock groups", adapter->CreateStokListSQL()},
                  {"stock sub-groups", adapter->CreateStokAltGrupSQL(QStringLiteral("SU'LAR"))},
                  {"stock cards of a sub-group", adapter->CreateStoklarSQL(QStringLiteral("MADEN"))},
                  {"stock cards of every sub-group", adapter->CreateStoklarSQL(QString())},
                  {"point of sale unit", adapter->FindPCPOSStokSQL(100, 50, 1)},
                  {"customer", adapter->FindCariSQL(QVariant(QStringLiteral("17")))},
                  {"stock data", adapter->stokDataSQL(50)},
                  {"price check", adapter->FiyatGorSQL(100, 50, 2)},
                  {"requests", adapter->talepBaslikSQL()},
                  {"request lines", adapter->talepDetaySQL()},
                  {"visits", adapter->ziyaretSQL()},
                  {"GPS points", adapter->GPSDataSQL()},
                  {"activity log", adapter->LOGDataSQL()},
                  {"firms", adapter->firmaNamesSQL()},
                  {"periods", adapter->donemNamesSQL()},
                  {"purchase invoices", adapter->faturaBaslikSQL(TFaturaTip::ftAlis, firma, donem)},
                  {"sales invoices", adapter->faturaBaslikSQL(TFaturaTip::ftSatis, firma, donem)},
                  {"all invoices", adapter->faturaBaslikSQL(TFaturaTip::ftAlisIade, firma, donem)},
                  {"purchase invoice lines", adapter->faturaDetaySQL(TFaturaTip::ftAlis, firma, donem)},
                  {"sales invoice lines", adapter->faturaDetaySQL(TFaturaTip::ftSatis, firma, donem)},
              }));
    // On LOGO these five methods give an empty text; a caller gets nothing to run instead of an
    // error.
    for (const QString& empty : {adapter->hizliMenuSQL(), adapter->YeniSatisBelgeNo(), adapter->YeniAlisBelgeNo(),
                                 adapter->YeniSatisIadeBelgeNo(), adapter->YeniCariGirisBelgeNo()})
        EXPECT_TRUE(empty.isEmpty());
}

TEST(LogoSqlText, TheLookupsOfSingleValues)
{
    for (const char* go2 : {"0", "1"}) {
        SCOPED_TRACE(go2);
        SqliteErpServer server;
        LogoWorld world(server);
        world.setSettings({{QStringLiteral("DATABASE/LOGOGO2"), QLatin1String(go2)}});
        auto adapter = world.adapter();
        // Out-parameters of the barcode cases, captured by reference. They live as long as the
        // loop body in which the cases run, and the values put into them are not checked.
        qint32 stok = 0;
        qint32 birim = 0;
        double miktar = 0;
        const Cases lookups{
            {"bank code", [](TestLogo& a) { a.BankaKodu(4); }},
            {"salesperson", [](TestLogo& a) { a.FindPersonelID(QStringLiteral("AHMET")); }},
            {"warehouse", [](TestLogo& a) { a.FindDepoID(QStringLiteral("Merkez")); }},
            {"stock card", [](TestLogo& a) { a.FindStokID(QStringLiteral("A1")); }},
            {"unit", [](TestLogo& a) { a.FindBirimID(QStringLiteral("50"), QStringLiteral("KOLI")); }},
            {"customer", [](TestLogo& a) { a.findCariID(QStringLiteral("C17")); }},
            {"scale barcode", [&](TestLogo& a) { a.FindBirimKartNo(QStringLiteral("2812345012507"), stok, miktar); }},
            {"barcodes",
             [&](TestLogo& a) { a.findStokBirimID(QStringLiteral("111,222"), QStringLiteral("KOLI"), stok, birim); }},
            {"newest collection", [](TestLogo& a) { a.SonBelgeKartNo(9, 0); }},
            {"newest invoice", [](TestLogo& a) { a.SonBelgeKartNo(12, 0); }},
            {"firm name", [](TestLogo& a) { a.getFirmaName(QVariant(3)); }},
            {"new barcode",
             [](TestLogo& a) {
                 a.checkBarkod(QStringLiteral("869123"), QStringLiteral("KOLİ"), QStringLiteral("A1"),
                               QStringLiteral("Su"), 12, true);
             }},
        };
        goldenSql(QStringLiteral("lookups-logogo2-") + QLatin1String(go2), sent(world, *adapter, lookups));
    }
}
