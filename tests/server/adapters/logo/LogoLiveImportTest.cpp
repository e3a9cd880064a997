// What only a real SQL Server shows of the LOGO imports (VL_TEST_MSSQL;
// skipped otherwise): the numbers the batches work out, the rows that keep
// the key their own insert gave although a trigger inserts a fiche in
// between, and a refused batch that leaves nothing behind.

#include "LogoUploads.h"
#include "LogoWorldTest.h"

#include "adapters/base/ScriptRejected.h"
#include "records/RecordStream.h"

#include <gtest/gtest.h>

using namespace vl::test;
using namespace vl::records;

namespace {

class LogoLiveImport : public LogoWorldTest {
protected:
    // The text goes after FROM, so callers may add an alias and a WHERE clause to the table name.
    int count(TestLogo& adapter, const QString& from) { return LogoWorld::count(adapter, from); }
    // A row with a key of the test's choice in a table that numbers its own.
    void insertWithKey(const char* table, int key, const QString& ficheNo)
    {
        // SQL Server allows IDENTITY_INSERT on one table per session at a time, so it is switched
        // off in the same batch. A key above the current identity also moves the counter: after 57
        // the table hands out 58.
        server().exec(world().database(),
                      QStringLiteral("SET IDENTITY_INSERT %1 ON INSERT INTO %1 (LOGICALREF, FICHENO)"
                                     " VALUES (%2, '%3') SET IDENTITY_INSERT %1 OFF")
                          .arg(QLatin1String(table))
                          .arg(key)
                          .arg(ficheNo));
    }
};

QByteArray transfer(double kayitTarihi)
{
    DepoHareketStream d = logoDepoHareket();
    d.header.KAYITTARIHI = kayitTarihi;
    return writeDocument(d.header, d.lines);
}

} // namespace

TEST_P(LogoLiveImport, TheBatchesNumberTransfersAndCollections)
{
    auto adapter = world().adapter();
    adapter->ReadDepoHareket(vl::server::TDepoHareketTip::dhtDepoHareket, transfer(day(2024, 3, 3, 14, 5, 9)));
    EXPECT_EQ(count(*adapter, QStringLiteral("LG_001_01_STFICHE WHERE FICHENO = 'VL00000000000001'")), 1);
    // The key is 57 but the number ends in 2, which tells the two apart: a number taken from the
    // largest FICHENO would be 3, one taken from the new row's key is 58.
    insertWithKey("LG_001_01_STFICHE", 57, QStringLiteral("VL00000000000002"));
    // Stamped a minute later than the first transfer, so that it is not held for a resend.
    adapter->ReadDepoHareket(vl::server::TDepoHareketTip::dhtDepoHareket, transfer(day(2024, 3, 3, 14, 6, 9)));
    EXPECT_EQ(count(*adapter, QStringLiteral("LG_001_01_STFICHE WHERE FICHENO = 'VL00000000000058'")), 1);

    // Moves the key to 122, so the collection's row gets 123 and the number VL000123. The X offers
    // no number to count on from.
    insertWithKey("LG_001_01_KSLINES", 122, QStringLiteral("X"));
    adapter->ReadCariIslem(0, writeCollection(logoCollection({CollectionKind::Nakit})));
    EXPECT_EQ(count(*adapter, QStringLiteral("LG_001_01_KSLINES WHERE FICHENO = 'VL000123'")), 1);
}

TEST_P(LogoLiveImport, LinesKeepTheirOwnFicheWhenATriggerInsertsAnother)
{
    // The nesting test keeps the trigger from answering its own insert. After it fires, @@IDENTITY
    // holds the key of the TETIK row, so a batch that read its fiche's key from there would hang
    // the lines on the wrong one.
    server().exec(
        world().database(),
        QStringLiteral("CREATE TRIGGER LG_001_01_STFICHE_SECOND ON LG_001_01_STFICHE AFTER INSERT AS"
                       " IF TRIGGER_NESTLEVEL() = 1 INSERT INTO LG_001_01_STFICHE (FICHENO) VALUES ('TETIK')"));
    auto adapter = world().adapter();
    const FaturaStream f = logoFatura();
    adapter->ReadFatura(vl::server::TFaturaTip::ftSatis, writeDocument(f.header, f.lines));
    // Proves that the trigger did fire, and once; otherwise the checks below would show nothing.
    EXPECT_EQ(count(*adapter, QStringLiteral("LG_001_01_STFICHE WHERE FICHENO = 'TETIK'")), 1);
    // Compared with = and <>, so this subquery must yield a single row: one fiche with the
    // sample's number.
    const QString own = QStringLiteral("(SELECT LOGICALREF FROM LG_001_01_STFICHE WHERE FICHENO = 'S-0042')");
    EXPECT_EQ(count(*adapter, QStringLiteral("LG_001_01_STLINE WHERE STFICHEREF = ") + own), 7)
        << "two items, four line discounts, one document discount";
    EXPECT_EQ(count(*adapter, QStringLiteral("LG_001_01_STLINE WHERE STFICHEREF <> ") + own), 0);
    EXPECT_EQ(count(*adapter,
                    QStringLiteral("LG_001_01_STLINE L WHERE L.INVOICEREF <> (SELECT LOGICALREF FROM"
                                   " LG_001_01_INVOICE WHERE FICHENO = 'S-0042')")),
              0);
}

TEST_P(LogoLiveImport, ARefusedBatchLeavesNothingBehind)
{
    // The column has no default, so SQL Server accepts it only while the table is empty, and from
    // then on every insert that does not name it fails.
    server().exec(world().database(), QStringLiteral("ALTER TABLE LG_001_01_STLINE ADD ZORUNLU INT NOT NULL"));
    auto adapter = world().adapter();
    const FaturaStream f = logoFatura();
    EXPECT_THROW(adapter->ReadFatura(vl::server::TFaturaTip::ftSatis, writeDocument(f.header, f.lines)),
                 vl::server::ScriptRejected);
    // Whole tables are counted, which works because the test starts with these four empty. A row
    // in one of them would mean that part of the refused batch had stayed.
    for (const char* table : {"LG_001_01_INVOICE", "LG_001_01_STFICHE", "LG_001_01_CLFLINE", "LG_001_01_PAYTRANS"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(count(*adapter, QLatin1String(table)), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, LogoLiveImport, ::testing::Values(ErpServerKind::Live));
