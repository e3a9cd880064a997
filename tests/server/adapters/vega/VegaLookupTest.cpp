// VEGA's look-up of a document in its own header tables, as the duplicate
// check and the day-end use it: the statement per module, the minute of the
// record time, and the day-end rows that VEGA lacks.

#include "GoldenFiles.h"
#include "SqliteErpServer.h"
#include "VegaWorldTest.h"

#include "records/DayNumber.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vl::test;
using namespace vl::records;
using vl::server::AdapterError;

namespace {

// The date stays fixed at 2 March 2024, so two times built here differ in nothing but the clock.
// Seconds are passed openly because the tests below depend on the look-up ignoring them.
QDateTime timeOfDay(int h, int mi, int s)
{
    return QDateTime(QDate(2024, 3, 2), QTime(h, mi, s));
}

class VegaLookup : public VegaWorldTest {};

} // namespace

// Runs against the SQLite double, which logs what the adapter sends. The log is emptied before
// each look-up, so the statement read back belongs to the case at hand.
TEST(VegaLookupText, EachModuleLooksInItsOwnHeaderTable)
{
    SqliteErpServer server;
    VegaWorld world(server);
    auto adapter = world.adapter();
    struct Case {
        qint32 modul;
        qint32 cari;
        const char* golden;
    };
    // Module 2 comes three times: with customer 150, with 0 and with -4. The last two are the ways
    // a caller can have no customer, and each has its own golden text.
    const Case cases[] = {
        {1, 150, "lookup-1-collection"},        {2, 150, "lookup-2-sales-invoice"},
        {3, 150, "lookup-3-purchase-invoice"},  {4, 150, "lookup-4-sales-return"},
        {5, 150, "lookup-5-purchase-return"},   {6, 150, "lookup-6-order-received"},
        {7, 150, "lookup-7-order-given"},       {18, 150, "lookup-18-transfer"},
        {157, 150, "lookup-157-sales-waybill"}, {158, 150, "lookup-158-purchase-waybill"},
        {9996, 150, "lookup-9996-stock-issue"}, {2, 0, "lookup-2-no-customer"},
        {2, -4, "lookup-2-negative-customer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        server.clearLog();
        adapter->checkVLBelgeExist(c.modul, 101, c.cari, timeOfDay(10, 15, 42), 1234.5);
        const QStringList sent = server.statementsOn(world.database());
        // ASSERT rather than EXPECT, since front() on an empty list is undefined; a look-up that
        // sent nothing ends the test here.
        ASSERT_EQ(sent.size(), 1);
        expectGolden(QStringLiteral(VL_VEGA_GOLDEN_DIR), QLatin1String(c.golden), sent.front());
    }
    // The last case of the loop left its statement in the log. Without this call the emptiness
    // check below would fail even when the refused look-up sends nothing.
    server.clearLog();
    EXPECT_THROW(adapter->checkVLBelgeExist(-1, 101, 150, timeOfDay(10, 15, 0), 1), AdapterError);
    EXPECT_TRUE(server.statementsOn(world.database()).isEmpty()) << "no table for an unknown module";
}

TEST(VegaLookupText, DayEndKindsMapToVegaModules)
{
    SqliteErpServer server;
    VegaWorld world(server);
    auto adapter = world.adapter(false);
    // Kinds 1 to 10 have a module; 0 and 11 lie just outside and give -1, the number the test
    // above shows the look-up refusing. Kind 3, for example, is looked up as module 157.
    const std::pair<qint32, qint32> cases[] = {{0, -1},  {1, 2}, {2, 4}, {3, 157}, {4, 3},     {5, 5},
                                               {6, 158}, {7, 6}, {8, 7}, {9, 1},   {10, 9996}, {11, -1}};
    for (const auto& [kind, modul] : cases)
        EXPECT_EQ(adapter->GunSOnuToModul(kind), modul) << kind;
}

TEST_P(VegaLookup, ADocumentMatchesByCustomerAmountAndMinute)
{
    // The stored amount is 0.004 above the 1234.5 asked for and the stored time ends in :59, so a
    // hit needs both tolerances: a small difference in the amount and any second of the same
    // minute.
    world().insert(
        QStringLiteral("P:TBLSATFATBASLIK"),
        {{"IND", 1}, {"FIRMANO", 150}, {"TUTAR", 1234.504}, {"IADE", 0}, {"CREDATE", timeOfDay(10, 15, 59)}});
    world().insert(QStringLiteral("P:TBLSATFATBASLIK"),
                   {{"IND", 2}, {"FIRMANO", 1}, {"TUTAR", 20.0}, {"IADE", 0}, {"CREDATE", timeOfDay(11, 0, 0)}});
    world().insert(QStringLiteral("P:TBLSATFATBASLIK"),
                   {{"IND", 3}, {"FIRMANO", 150}, {"TUTAR", 30.0}, {"IPTAL", 1}, {"CREDATE", timeOfDay(12, 0, 0)}});
    // This row is asked for twice: module 2 must miss it and module 5 must find it. Both modules
    // read this table, and IADE tells them apart.
    world().insert(QStringLiteral("P:TBLSATFATBASLIK"),
                   {{"IND", 4}, {"FIRMANO", 150}, {"TUTAR", 40.0}, {"IADE", 1}, {"CREDATE", timeOfDay(13, 0, 0)}});
    world().insert(QStringLiteral("P:TBLDEPOHARBASLIK"),
                   {{"IND", 1}, {"TUTAR", 50.0}, {"CREDATE", timeOfDay(14, 0, 0)}});
    auto adapter = world().adapter();
    struct Case {
        const char* name;
        qint32 modul;
        qint32 cari;
        QDateTime time;
        double tutar;
        bool found;
    };
    // The second to fourth cases each change one value of the first. Minutes are compared, not
    // distances: 10:15:00 finds the row of 10:15:59, while 10:16:00, one second away from it, does
    // not.
    const Case cases[] = {
        {"same minute, seconds apart", 2, 150, timeOfDay(10, 15, 0), 1234.5, true},
        {"the next minute", 2, 150, timeOfDay(10, 16, 0), 1234.5, false},
        {"another amount", 2, 150, timeOfDay(10, 15, 0), 1234.6, false},
        {"another customer", 2, 151, timeOfDay(10, 15, 0), 1234.5, false},
        {"no customer is customer 1", 2, 0, timeOfDay(11, 0, 0), 20, true},
        {"a cancelled one is not there", 2, 150, timeOfDay(12, 0, 0), 30, false},
        {"a return is not an invoice", 2, 150, timeOfDay(13, 0, 0), 40, false},
        {"a purchase return is", 5, 150, timeOfDay(13, 0, 0), 40, true},
        {"a transfer has no customer", 18, 77, timeOfDay(14, 0, 0), 50, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(adapter->checkVLBelgeExist(c.modul, 101, c.cari, c.time, c.tutar), c.found) << c.name;
}

TEST_P(VegaLookup, TheDayEndReturnsExactlyTheDocumentsVegaLacks)
{
    world().insert(QStringLiteral("P:TBLSATFATBASLIK"),
                   {{"IND", 1}, {"FIRMANO", 150}, {"TUTAR", 100.0}, {"IADE", 0}, {"CREDATE", timeOfDay(9, 30, 12)}});
    world().insert(QStringLiteral("P:TBLCARGIRBASLIK"),
                   {{"IND", 1}, {"FIRMANO", 150}, {"TUTAR", 75.0}, {"CREDATE", timeOfDay(9, 45, 0)}});
    auto adapter = world().adapter();
    // Starting from a zeroed record gives the fields not set here known bytes, which the
    // whole-record comparison at the end relies on.
    const auto row = [](qint32 tip, double tutar, const QDateTime& t) {
        auto r = zeroed<TGunSonuRecord>();
        r.TIP = tip;
        r.CARIID = 150;
        r.TUTARI = tutar;
        r.KAYITTARIHI = toDayNumber(t);
        return r;
    };
    // The first row finds the invoice of 9:30:12 and the third, kind 9 and so module 1, the
    // collection of 9:45:00. The second is a minute late. The fourth has the invoice's minute and
    // amount, but kind 2 means module 4, a sales return, so the invoice does not answer for it.
    const TGunSonuRecord rows[] = {row(1, 100, timeOfDay(9, 30, 0)), row(1, 100, timeOfDay(9, 31, 0)),
                                   row(9, 75, timeOfDay(9, 45, 30)), row(2, 100, timeOfDay(9, 30, 0))};
    QByteArray in;
    for (const auto& r : rows)
        appendRecord(in, r);
    QByteArray out;
    adapter->createGunSonu(101, in, out);
    const auto missing = readRecords<TGunSonuRecord>(out);
    ASSERT_EQ(missing.size(), 2u);
    // Missing rows come back byte for byte and in the order they were sent, hence the comparison
    // with rows 1 and 3 of the input.
    EXPECT_EQ(std::memcmp(&missing[0], &rows[1], sizeof(TGunSonuRecord)), 0) << "another minute";
    EXPECT_EQ(std::memcmp(&missing[1], &rows[3], sizeof(TGunSonuRecord)), 0) << "a sales return is not the invoice";
}

// Both server kinds get the same expectations, so a difference between SQLite and SQL Server in
// comparing times or amounts shows up as a failure on one of them.
INSTANTIATE_TEST_SUITE_P(OnDouble, VegaLookup, ::testing::Values(ErpServerKind::Double));
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, VegaLookup, ::testing::Values(ErpServerKind::Live));
