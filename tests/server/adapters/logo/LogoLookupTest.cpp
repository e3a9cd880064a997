// The look-up of a device's document in LOGO's own tables, which the
// duplicate check and the day-end comparison rely on: a collection by its
// customer transaction, a trade document by its stock fiche, both by the
// salesperson, the customer and the creation stamp to the second. On the
// double the CLFLINE and STFICHE rows are real SQLite rows; with
// VL_TEST_MSSQL the look-up's T-SQL runs on a real SQL Server.

#include "LogoWorldTest.h"

#include "logo/LogoValues.h"
#include "records/DayNumber.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"

#include <gtest/gtest.h>

using namespace vl::test;
using namespace vl::records;

namespace {

const QDateTime kSaved(QDate(2024, 3, 3), QTime(14, 5, 9));

class LogoLookup : public LogoWorldTest {
protected:
    void SetUp() override
    {
        LogoWorldTest::SetUp();
        if (IsSkipped())
            return;
        // A cash collection (module 10, TRCODE 1) and the invoice's own
        // customer line (module 4), both of salesperson 7 and customer 5.
        clfline(10, 1, kSaved);
        clfline(4, 38, kSaved.addSecs(60));
        // A cash sale without a customer (TRCODE 7) and a purchase invoice.
        stfiche(7, 0, kSaved);
        stfiche(1, 5, kSaved.addSecs(120));
    }

    void clfline(int module, int trcode, const QDateTime& created)
    {
        world().insert(QStringLiteral("LG_001_01_CLFLINE"),
                       {{"CLIENTREF", 5},
                        {"SALESMANREF", 7},
                        {"MODULENR", module},
                        {"TRCODE", trcode},
                        {"CAPIBLOCK_CREADEDDATE", created},
                        {"CAPIBLOCK_CREATEDHOUR", created.time().hour()},
                        {"CAPIBLOCK_CREATEDMIN", created.time().minute()},
                        {"CAPIBLOCK_CREATEDSEC", created.time().second()}});
    }
    void stfiche(int trcode, int cari, const QDateTime& created)
    {
        world().insert(QStringLiteral("LG_001_01_STFICHE"),
                       {{"TRCODE", trcode},
                        {"CLIENTREF", cari},
                        {"SALESMANREF", 7},
                        {"FTIME", vl::server::LogoValues::time(created.time())},
                        {"CAPIBLOCK_CREADEDDATE", created}});
    }
};

} // namespace

TEST_P(LogoLookup, ADocumentIsFoundByItsKindPeopleAndCreationSecond)
{
    struct Case {
        const char* name;
        qint32 modul;
        qint32 personel;
        qint32 cari;
        QDateTime tarih;
        bool found;
    };
    const Case cases[] = {
        {"collection", 9, 7, 5, kSaved, true},
        {"collection a second later", 9, 7, 5, kSaved.addSecs(1), false},
        {"collection the next day", 9, 7, 5, kSaved.addDays(1), false},
        {"collection of another salesperson", 9, 8, 5, kSaved, false},
        {"invoice's customer line is no collection", 9, 7, 5, kSaved.addSecs(60), false},
        {"cash sale", 2, 7, 0, kSaved, true},
        {"cash sale of another customer", 2, 7, 5, kSaved, false},
        {"purchase invoice", 3, 7, 5, kSaved.addSecs(120), true},
        {"purchase waybill has the same code", 158, 7, 5, kSaved.addSecs(120), true},
        {"sales return", 4, 7, 5, kSaved.addSecs(120), false},
    };
    auto adapter = world().adapter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(adapter->checkVLBelgeExist(c.modul, c.personel, c.cari, c.tarih, 100), c.found);
    }
}

TEST_P(LogoLookup, AModuleWithoutALookupCountsAsThere)
{
    auto adapter = world().adapter();
    server().clearLog();
    for (qint32 modul : {12, 43, -1}) {
        SCOPED_TRACE(modul);
        EXPECT_TRUE(adapter->checkVLBelgeExist(modul, 7, 5, kSaved, 0));
    }
    EXPECT_TRUE(server().statements().empty());
}

TEST_P(LogoLookup, TheDayEndReturnsOnlyTheMissingDocuments)
{
    const auto row = [](qint32 tip, qint32 cari, const QDateTime& t) {
        auto r = zeroed<TGunSonuRecord>();
        r.TIP = tip;
        r.CARIID = cari;
        r.TUTARI = 10;
        r.KAYITTARIHI = toDayNumber(t);
        return r;
    };
    const TGunSonuRecord rows[] = {
        row(9, 5, kSaved),              // the collection: there
        row(9, 5, kSaved.addSecs(1)),   // missing
        row(1, 0, kSaved),              // the cash sale: there
        row(4, 5, kSaved.addSecs(120)), // the purchase invoice: there
        row(2, 5, kSaved),              // a sales return: missing
        row(7, 5, kSaved),              // an order LOGO lacks: missing
        row(11, 5, kSaved),             // a kind without a module: counted as there
    };
    QByteArray in;
    for (const auto& r : rows)
        appendRecord(in, r);
    auto adapter = world().adapter();
    QByteArray out;
    adapter->createGunSonu(7, in, out);
    const auto missing = readRecords<TGunSonuRecord>(out);
    ASSERT_EQ(missing.size(), 3u);
    EXPECT_EQ(missing[0].TIP, 9);
    EXPECT_DOUBLE_EQ(missing[0].KAYITTARIHI, rows[1].KAYITTARIHI);
    EXPECT_EQ(missing[1].TIP, 2);
    EXPECT_EQ(missing[2].TIP, 7);
}

INSTANTIATE_TEST_SUITE_P(OnDouble, LogoLookup, ::testing::Values(ErpServerKind::Double));
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, LogoLookup, ::testing::Values(ErpServerKind::Live));
