// The look-ups and texts of the LOGO adapter that take outside input: key
// lists converted strictly before any SQL, scale barcodes, the firm name
// LOGO lacks, no password in any text, every text argument and text setting
// (FIRMAADI, DONEMADI, the filters' values) inside its literal, and the GPS
// points in the period's table.

#include "HostileTexts.h"
#include "LogoWorldTest.h"
#include "SqliteErpServer.h"
#include "TsqlLiterals.h"

#include "logo/LogoConnectBatch.h"
#include "records/DayNumber.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vl::test;
using vl::server::AdapterError;

namespace {

// Each TEST_P on this fixture runs once for every server kind instantiated below, against the same
// few rows, so an expected number such as 50 or 100 is a key inserted here.
class LogoOperations : public LogoWorldTest {
protected:
    void SetUp() override
    {
        LogoWorldTest::SetUp();
        // A skip raised in the base SetUp only returns from that function. Without this check the
        // inserts below would still run in a test already marked as skipped.
        if (IsSkipped())
            return;
        world().insert(QStringLiteral("LG_001_ITEMS"), {{"LOGICALREF", 50}, {"CODE", QStringLiteral("A1")}});
        world().insert(QStringLiteral("LG_001_UNITSETL"), {{"LOGICALREF", 100}, {"CODE", QStringLiteral("ADET")}});
        // Both barcodes lead to item 50 and unit 100. The first is only the seven-character head
        // of a scale barcode, the second a full code that has to match whole.
        for (const auto& [ref, barcode] : {std::pair{1, "2812345"}, std::pair{2, "8690001000012"}})
            world().insert(QStringLiteral("LG_001_UNITBARCODE"),
                           {{"LOGICALREF", ref},
                            {"ITEMREF", 50},
                            {"UNITLINEREF", 100},
                            {"LINENR", 1},
                            {"BARCODE", QLatin1String(barcode)}});
    }
};

} // namespace

TEST_P(LogoOperations, ScaleBarcodesCarryTheirQuantity)
{
    struct Case {
        const char* barkod;
        qint32 birim;
        double miktar; // 7: left as it was
    };
    // In "2812345012507" the first seven characters find the row, and the next five, 01250, read
    // as thousandths give 1.25. With "A1250" in that place the unit is still found but the
    // quantity stays 7. A code that matches whole leaves the quantity alone too.
    const Case cases[] = {
        {"2812345012507", 100, 1.25},
        {"2812345A12507", 100, 7},
        {"8690001000012", 100, 7},
        {"2912345", -1, 7}, // no weight, and no unit under "2912345"
        {"2", -1, 7},
        {"9999999999999", -1, 7},
    };
    auto adapter = world().adapter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.barkod);
        // Neither -5 nor 7 is a result the look-up could give here, so an argument it left
        // untouched can be told from one it wrote.
        qint32 stok = -5;
        double miktar = 7;
        EXPECT_EQ(adapter->FindBirimKartNo(QLatin1String(c.barkod), stok, miktar), c.birim);
        EXPECT_DOUBLE_EQ(miktar, c.miktar);
        // A failed look-up returns -1 and must leave the item argument as the caller had it.
        EXPECT_EQ(stok, c.birim == -1 ? -5 : 50);
    }
}

TEST_P(LogoOperations, AFirmLogoLacksHasTheFixedName)
{
    auto adapter = world().adapter();
    EXPECT_EQ(adapter->getFirmaName(QVariant(1)), QStringLiteral("MERKEZ"));
    // Numeric text is accepted as a key just as a number is. A firm that is not found gives this
    // fixed text, not an exception.
    EXPECT_EQ(adapter->getFirmaName(QVariant(QStringLiteral("77"))), QStringLiteral("BİLİNMİUOR"));
    // Text that merely starts with a number is refused, so the rest of it cannot reach the query.
    EXPECT_THROW(adapter->getFirmaName(QVariant(QStringLiteral("1 OR 1=1"))), AdapterError);
}

TEST_P(LogoOperations, AGpsPointLandsInThePeriodsTable)
{
    auto adapter = world().adapter();
    // Starting from a zeroed record gives the fields not set below a defined value before the
    // whole record is turned into bytes.
    auto rec = vl::records::zeroed<vl::records::TGPSDataRecord>();
    rec.PLASIYER = 7;
    rec.CARIID = 5;
    // The date comes from the world's fixed clock, so the record does not change with the day of
    // the run.
    rec.TARIH = vl::records::toDayNumber(LogoWorld::kNow);
    rec.LONGITUDE = 28.9784;
    rec.LATITUDE = 41.0082;
    vl::records::StrToWideArray(QStringLiteral("Kadıköy"), rec.ADRES);
    QByteArray S;
    vl::records::appendRecord(S, rec);
    adapter->ReadGPSData(S);
    // The helper's text carries the WHERE clause behind the table name. Exactly one row shows that
    // the point was neither lost nor stored twice; the coordinates and the address are not
    // compared.
    EXPECT_EQ(LogoWorld::count(*adapter, QStringLiteral("LG_001_01_TBLGPSDATA WHERE PLASIYER = 7 AND CARIID = 5")), 1);
}

INSTANTIATE_TEST_SUITE_P(OnDouble, LogoOperations, ::testing::Values(ErpServerKind::Double));
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, LogoOperations, ::testing::Values(ErpServerKind::Live));

TEST(LogoKeyLists, CustomerListsAreCheckedBeforeAnySql)
{
    SqliteErpServer server;
    LogoWorld world(server);
    auto adapter = world.adapter();
    struct Case {
        const char* eid;
        // An empty string and nullptr mean different things here: "" is an accepted list that adds
        // no condition, nullptr a list that must throw.
        const char* condition; // nullptr: refused
    };
    // Spaces around a key are dropped and the list is written anew with ", " between keys. An
    // empty entry, as after the comma in "12,", refuses the whole list. So does 99999999999, which
    // is all digits but beyond 2147483647, the largest signed 32-bit number.
    const Case cases[] = {
        {"", ""},
        {"12,15", " AND C.LOGICALREF NOT IN(12, 15)"},
        {" 12 , 15 ", " AND C.LOGICALREF NOT IN(12, 15)"},
        {"12,x", nullptr},
        {"1) OR (1=1", nullptr},
        {"12,", nullptr},
        {"99999999999", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eid);
        // Cleared for each case, so that the check for an empty log below speaks of this list
        // alone.
        server.clearLog();
        if (!c.condition) {
            EXPECT_THROW(adapter->SelectCariSQL(QLatin1String(c.eid), true), AdapterError);
            EXPECT_THROW(adapter->ReadCariSQL(QLatin1String(c.eid)), AdapterError);
            // Throwing is not enough: the refusal has to come before the first statement is sent.
            EXPECT_TRUE(server.statements().empty());
            continue;
        }
        const QString picker = adapter->SelectCariSQL(QLatin1String(c.eid), true);
        // Comparing the end of the text also shows that nothing follows the condition. For the
        // empty list the text must stop right after "> 1".
        EXPECT_TRUE(picker.endsWith(QStringLiteral("C.LOGICALREF > 1") + QLatin1String(c.condition)))
            << picker.toStdString();
        EXPECT_EQ(adapter->SelectCariSQL(QLatin1String(c.eid), false), picker) << "the picker always leaves them out";
    }
    // These look-ups take a single key. Each text begins with a valid number, so a conversion that
    // stopped at the first other character would let it pass.
    EXPECT_THROW(adapter->FindBirimID(QStringLiteral("50; DROP TABLE X"), QStringLiteral("ADET")), AdapterError);
    EXPECT_THROW(adapter->FindCariSQL(QVariant(QStringLiteral("5 OR 1=1"))), AdapterError);
    EXPECT_THROW(adapter->faturaBaslikSQL(vl::server::TFaturaTip::ftAlis, QVariant(QStringLiteral("1;")), 1),
                 AdapterError);
}

TEST(LogoStatement, HasNoBodyOnThisAdapter)
{
    SqliteErpServer server;
    LogoWorld world(server);
    auto adapter = world.adapter();
    QByteArray S;
    // Caught by hand, not with EXPECT_THROW, because the message is compared as well. FAIL covers
    // the case where the call returns normally.
    try {
        adapter->CreateEkstreStream(5, S);
        FAIL() << "a statement without a body";
    } catch (const AdapterError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("CreateEkstreStream is not supported by the LOGO adapter"));
    }
}

TEST(LogoPasswords, NoTextHandsOutAPassword)
{
    SqliteErpServer server;
    LogoWorld world(server);
    auto adapter = world.adapter();
    for (const QString& sql :
         {adapter->UserNamesSQL(), adapter->SubeUserNamesSQL(QStringLiteral("x")), adapter->SelectPersonelSQL()}) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_FALSE(sql.contains(QStringLiteral("CYPHCODE")));
    }
    // The PASS column stays in the result and holds NULL, so a reader that asks for it by name
    // still finds it.
    EXPECT_TRUE(adapter->UserNamesSQL().contains(QStringLiteral("NULL AS PASS")));
}

TEST(LogoHostileTexts, EveryTextArgumentAndTextSettingStaysInsideItsLiteral)
{
    SqliteErpServer server;
    LogoWorld world(server);
    auto adapter = world.adapter();
    TestLogo& a = *adapter;
    // What one call sends to the database, for the text it was given.
    const auto sent = [&](const std::function<void(const QString&)>& call) {
        // The call is copied into the returned function, which therefore does not depend on the
        // temporary std::function made from the argument. Clearing the log first limits the result
        // to what this one call sent.
        return [&server, &world, call](const QString& text) {
            server.clearLog();
            call(text);
            return server.statementsOn(world.database()).join(QLatin1Char('\n'));
        };
    };
    qint32 stok = 0;
    qint32 birim = 0;
    double miktar = 0;
    expectSameOutsideLiterals("FindPersonelID", sent([&](const QString& t) { a.FindPersonelID(t); }));
    expectSameOutsideLiterals("FindDepoID", sent([&](const QString& t) { a.FindDepoID(t); }));
    expectSameOutsideLiterals("FindStokID", sent([&](const QString& t) { a.FindStokID(t); }));
    // The item key stays a valid "50". A hostile text there would be refused before any SQL, and
    // there would be nothing to compare.
    expectSameOutsideLiterals("FindBirimID", sent([&](const QString& t) { a.FindBirimID(QStringLiteral("50"), t); }));
    expectSameOutsideLiterals("findCariID", sent([&](const QString& t) { a.findCariID(t); }));
    // A barcode shorter than two characters is never looked up, so the
    // harmless text cannot stand for it.
    for (const QString& hostile : hostileTexts()) {
        SCOPED_TRACE(hostile.toStdString());
        const TsqlScan scan = scanTsql(sent([&](const QString& t) { a.FindBirimKartNo(t, stok, miktar); })(hostile));
        EXPECT_TRUE(scan.wellFormed) << scan.error.toStdString();
        // Exactly one literal, equal to the text given, shows that the barcode arrived whole and
        // that its quotes did not end the literal early.
        EXPECT_EQ(scan.literals, QStringList{hostile});
    }
    expectSameOutsideLiterals("findStokBirimID", sent([&](const QString& t) { a.findStokBirimID(t, t, stok, birim); }));
    expectSameOutsideLiterals("checkBarkod", sent([&](const QString& t) { a.checkBarkod(t, t, t, t, 1, false); }));
    // These builders return their SQL without sending it, so the text is compared directly.
    // setQuickMenu comes first because the text it stores in the adapter has to be there when the
    // SQL is built.
    expectSameOutsideLiterals("CreateStokListSQL", [&](const QString& t) {
        a.setQuickMenu(3, 0, 4, t, 1);
        return a.CreateStokListSQL();
    });
    expectSameOutsideLiterals("CreateStokAltGrupSQL", [&](const QString& t) {
        a.setQuickMenu(3, 0, 4, t, 1);
        return a.CreateStokAltGrupSQL(t);
    });
    expectSameOutsideLiterals("CreateStoklarSQL", [&](const QString& t) {
        a.setQuickMenu(3, 0, 4, t, 1);
        return a.CreateStoklarSQL(t);
    });
    expectSameOutsideLiterals("FIRMAADI and DONEMADI",
                              [](const QString& t) { return vl::server::LogoConnectBatch::build(t, t); });
    expectSameOutsideLiterals("filter values", [](const QString& t) {
        // Each text gets a server and a world of its own, because the settings have to be in place
        // before the adapter is made.
        SqliteErpServer filtered;
        LogoWorld w(filtered);
        QMap<QString, QString> settings;
        for (const char* section : {"CARIFILTRE", "STOKFILTRE", "BANKAFILTRE"}) {
            // OP and FIELD are the same for every text, so VALUE is the only thing that can change
            // the SQL.
            settings.insert(QLatin1String(section) + QStringLiteral("/OP"), QStringLiteral("4"));
            settings.insert(QLatin1String(section) + QStringLiteral("/FIELD"), QStringLiteral("3"));
            settings.insert(QLatin1String(section) + QStringLiteral("/VALUE"), t);
        }
        w.setSettings(settings);
        auto filteredAdapter = w.adapter();
        // Drops whatever making the adapter logged, leaving the statements of the five calls
        // below. The bytes they put into S are not looked at.
        filtered.clearLog();
        QByteArray S;
        filteredAdapter->CreateStokStream(S, -1);
        filteredAdapter->CreateBirimStream(S, -1);
        filteredAdapter->CreateCariStream(S, -1);
        filteredAdapter->CreateBankalarStream(S);
        filteredAdapter->StartSend(S);
        return filtered.statementsOn(w.database()).join(QLatin1Char('\n'));
    });
}
