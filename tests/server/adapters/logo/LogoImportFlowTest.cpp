// The imports of the LOGO adapter end to end, on the double and, with
// VL_TEST_MSSQL, on a real SQL Server: a resend of every kind is saved as a
// duplicate and not run, a genuine second document runs, a refused batch
// goes to SQL/HATA and fails the call, CHECKBELGE 0 logs nothing, the pause
// follows trade documents and collections only, and a day-end after each
// kind finds nothing missing. Then the numbers, the open orders and a stored
// request; last the cases only a real server can show.

#include "LogoUploads.h"
#include "LogoWorldTest.h"
#include "SqliteErpServer.h"

#include "adapters/base/ScriptRejected.h"
#include "records/DayNumber.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"
#include "records/WireError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <functional>

using namespace vl::test;
using namespace vl::records;
using vl::server::TDepoHareketTip;
using vl::server::TFaturaTip;

namespace {

// One kind of upload: how it is sent, and the day-end row that stands for it.
struct Kind {
    const char* name;
    // Takes the creation stamp as a day number, so a test can send the same kind twice with an
    // equal stamp or with a different one.
    std::function<void(TestLogo&, double kayitTarihi)> send;
    qint32 gunSonuTip; // 0: no day-end row
    // Matched as a substring of the file names found under SQL/RUN, so several kinds may share one
    // suffix.
    const char* duplicateSuffix;
    bool paused;
};

// Only the creation stamp differs from the sample, so two calls with the same stamp give the same
// document, and what tells the trade kinds apart is the tip passed beside it.
QByteArray fatura(double kayitTarihi)
{
    FaturaStream f = logoFatura();
    f.header.KAYITTARIHI = kayitTarihi;
    return writeDocument(f.header, f.lines);
}

std::vector<Kind> kinds()
{
    std::vector<Kind> out;
    // The day-end kinds of the trade documents, by tip.
    const std::pair<qint32, qint32> trade[] = {{0, 4}, {1, 1}, {2, 5}, {3, 2}, {4, 6}, {5, 3}, {8, 10}};
    // The names are indexed by tip, so the unused tips 6 and 7 need their empty entries: tip 8
    // must land on "stock issue", whose day-end row is 10.
    for (const auto& [tip, gunSonu] : trade) {
        static const char* const names[] = {"purchase invoice",
                                            "sales invoice",
                                            "purchase return",
                                            "sales return",
                                            "purchase waybill",
                                            "sales waybill",
                                            "",
                                            "",
                                            "stock issue"};
        // The lambda copies tip, because it is called long after this loop has ended.
        out.push_back({names[tip],
                       [tip](TestLogo& a, double t) { a.ReadFatura(static_cast<TFaturaTip>(tip), fatura(t)); }, gunSonu,
                       "_MUKERRER_FATURA.SQL", true});
    }
    out.push_back({"order received",
                   [](TestLogo& a, double t) { a.ReadFatura(TFaturaTip::ftAlinanSiparis, fatura(t)); }, 7,
                   "_MUKERRER_SIPARIS.SQL", false});
    out.push_back({"order given", [](TestLogo& a, double t) { a.ReadFatura(TFaturaTip::ftVerilenSiparis, fatura(t)); },
                   8, "_MUKERRER_SIPARIS.SQL", false});
    // Builds its own stream, as a transfer has another header type. Its day-end tip is 0, which
    // makes the day-end test send it but add no row for it.
    out.push_back({"transfer",
                   [](TestLogo& a, double t) {
                       DepoHareketStream d = logoDepoHareket();
                       d.header.KAYITTARIHI = t;
                       a.ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, writeDocument(d.header, d.lines));
                   },
                   0, "_MUKERRER_DEPOHAREKET.SQL", false});
    out.push_back({"collection",
                   [](TestLogo& a, double t) {
                       // Two payment kinds in one upload, which must still count as one document:
                       // one batch when run, one file when saved as a duplicate.
                       CollectionStream c = logoCollection({CollectionKind::Nakit, CollectionKind::Cek});
                       c.header.KAYITTARIHI = t;
                       a.ReadCariIslem(0, writeCollection(c));
                   },
                   9, "_MUKERRER_TAHSILAT.SQL", true});
    return out;
}

class LogoImportFlow : public LogoWorldTest {
protected:
    QStringList files(const char* folder) const
    {
        // Names come back without their subfolders, and sorted, since the directory iterator
        // promises no order.
        QStringList out;
        QDirIterator it(m_world->path(QStringLiteral("SQL/") + QLatin1String(folder)), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QFileInfo(it.next()).fileName();
        out.sort();
        return out;
    }
    // The document batches that were run (the duplicate log's rows aside).
    int executed()
    {
        int n = 0;
        // Both conditions are needed to single out a document batch. The duplicate log is the
        // table LG_001_TBLVLONLINEDATA, which lacks the "_01_" of the second pattern, so its
        // inserts are not counted.
        for (const QString& sql : server().statementsOn(world().database()))
            n += sql.startsWith(QStringLiteral("SET NOCOUNT ON"))
                    && sql.contains(QStringLiteral("INSERT INTO LG_001_01_"))
                ? 1
                : 0;
        return n;
    }
};

const double kAt = day(2024, 3, 3, 14, 5, 9);

} // namespace

TEST_P(LogoImportFlow, AResendOfEveryKindIsSavedAsADuplicateAndNotRun)
{
    // Each kind gets a new adapter, but the world and its database stay the same, so documents of
    // the earlier kinds are still there when the next one is sent.
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        auto adapter = world().adapter();
        k.send(*adapter, kAt);
        // Forgets the first send, so that executed() counts the resend alone.
        server().clearLog();
        k.send(*adapter, kAt);
        EXPECT_EQ(executed(), 0) << "the resend ran";
        // Exactly one file: none would mean the duplicate was lost, and two that the first send
        // had been taken for a duplicate as well.
        EXPECT_TRUE(files("RUN").filter(QLatin1String(k.duplicateSuffix)).size() == 1)
            << files("RUN").join(' ').toStdString();
        // The trade documents share a suffix, so without this the second kind would find two
        // matching files and fail the count above.
        QDir(world().path(QStringLiteral("SQL"))).removeRecursively();
    }
}

TEST_P(LogoImportFlow, AGenuineSecondDocumentRuns)
{
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        auto adapter = world().adapter();
        k.send(*adapter, kAt);
        server().clearLog();
        // Day numbers count in days, so this adds 1/1440: 14:05:09 becomes 14:06:09 and all else
        // in the upload stays equal.
        k.send(*adapter, kAt + 1.0 / 24 / 60); // a minute later
        EXPECT_EQ(executed(), 1);
    }
    // The SQL folder is not emptied between kinds here, so this one check covers the first and
    // second sends of them all.
    EXPECT_TRUE(files("RUN").filter(QStringLiteral("_MUKERRER_")).isEmpty());
}

TEST_P(LogoImportFlow, ADayEndAfterEachKindFindsNothingMissing)
{
    auto adapter = world().adapter();
    QByteArray rows;
    for (const Kind& k : kinds()) {
        k.send(*adapter, kAt);
        if (k.gunSonuTip == 0)
            continue;
        // The row names the customer and the stamp but no salesperson; that one is handed to
        // createGunSonu for the whole list.
        auto r = zeroed<TGunSonuRecord>();
        r.TIP = k.gunSonuTip;
        r.CARIID = kCari;
        r.TUTARI = 1;
        r.KAYITTARIHI = kAt;
        appendRecord(rows, r);
    }
    QByteArray missing;
    adapter->createGunSonu(kPersonel, rows, missing);
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(missing.isEmpty()) << readRecords<TGunSonuRecord>(missing).front().TIP;
}

TEST_P(LogoImportFlow, ThePauseFollowsTradeDocumentsAndCollectionsOnly)
{
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        world().sleeps().clear();
        auto adapter = world().adapter();
        k.send(*adapter, kAt);
        k.send(*adapter, kAt); // the duplicate pauses as well
        // Two sends must give two entries of 500, or none. Comparing the whole list catches a
        // missing pause as well as an extra one.
        const std::vector<int> expected = k.paused ? std::vector<int>{500, 500} : std::vector<int>{};
        EXPECT_EQ(world().sleeps(), expected);
    }
}

TEST_P(LogoImportFlow, WithoutCheckBelgeNothingIsLoggedButTransfers)
{
    world().setSettings({{QStringLiteral("DATABASE/CHECKBELGE"), QStringLiteral("0")}});
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        auto adapter = world().adapter();
        server().clearLog();
        k.send(*adapter, kAt);
        bool logged = false;
        for (const QString& sql : server().statementsOn(world().database()))
            logged = logged || sql.contains(QStringLiteral("LG_001_TBLVLONLINEDATA"));
        // The transfer is picked out by its name in kinds(), so renaming it there means changing
        // this text too. For every other kind, no statement may touch the log table.
        EXPECT_EQ(logged, QLatin1String(k.name) == QLatin1String("transfer"));
    }
}

TEST_P(LogoImportFlow, EmptyUploadsDoNothingAndMalformedOnesAreRefused)
{
    auto adapter = world().adapter();
    // Drops whatever was sent while the adapter was set up. The check below reads the statements
    // of every database, not just the world's own.
    server().clearLog();
    adapter->ReadFatura(TFaturaTip::ftSatis, QByteArray());
    adapter->ReadFatura(TFaturaTip::ftAlinanSiparis, QByteArray());
    adapter->ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, QByteArray());
    adapter->ReadCariIslem(0, QByteArray());
    EXPECT_TRUE(server().statements().empty());
    // left() returns the whole array when it is shorter than 9000 bytes, so this case relies on
    // the sample invoice being longer than that.
    EXPECT_THROW(adapter->ReadFatura(TFaturaTip::ftSatis, fatura(kAt).left(9000)), WireError);
    EXPECT_THROW(adapter->ReadCariIslem(0, QByteArray(100, '\0')), WireError);
    // Sales invoices and collections do pause when they carry a document, so an empty list shows
    // that neither the empty nor the malformed uploads got that far.
    EXPECT_TRUE(world().sleeps().empty());
}

INSTANTIATE_TEST_SUITE_P(OnDouble, LogoImportFlow, ::testing::Values(ErpServerKind::Double));
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, LogoImportFlow, ::testing::Values(ErpServerKind::Live));

TEST(LogoImportFailure, ARefusedBatchIsKeptUnderHataAndFailsTheCall)
{
    SqliteErpServer server;
    LogoWorld world(server);
    // The batch holding this insert fails with the given text, which must turn up again in the
    // file checked at the end.
    server.refuse(world.database(), QStringLiteral("INSERT INTO LG_001_01_STFICHE("),
                  QStringLiteral("Cannot insert the value NULL into column 'ZORUNLU'"));
    auto adapter = world.adapter();
    EXPECT_THROW(adapter->ReadFatura(TFaturaTip::ftSatis, fatura(kAt)), vl::server::ScriptRejected);
    // The pause happens once even though the call ends in an exception.
    EXPECT_EQ(world.sleeps(), std::vector<int>{500});
    QDirIterator it(world.path(QStringLiteral("SQL/HATA")), QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(it.hasNext());
    QFile f(it.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The server's message comes first in the kept file, written as an SQL comment.
    EXPECT_TRUE(f.readLine().startsWith("-- Cannot insert the value NULL"));
}

TEST(LogoNumbers, GeneratedNumbersFollowTheLargestOneThere)
{
    struct Case {
        const char* belgeNo;
        const char* setting;
        const char* invoice;
        const char* fiche;
    };
    // With setting 1 the prefix AB is kept and counted on: AB00057 gives AB00058 at the same
    // width, while the fiche table is empty and starts at 1. Without a number the prefix is VL,
    // and both count from 1 under either setting.
    const Case cases[] = {
        {"AB123", "0", "AB123", "AB123"},
        {"AB123", "1", "AB00058", "AB0000001"},
        {"", "1", "VL0000000001", "VL000000000001"},
        {"", "0", "VL0000000001", "VL0000000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.belgeNo) + "/" + c.setting);
        // A new server for each case, so that a number saved by one case cannot raise the next
        // one's.
        SqliteErpServer server;
        LogoWorld world(server);
        world.insert(QStringLiteral("LG_001_01_INVOICE"), {{"FICHENO", QStringLiteral("AB00057")}});
        // Sorts after AB00057 as text, but has no purely numeric tail, so it must not be taken for
        // the largest number.
        world.insert(QStringLiteral("LG_001_01_INVOICE"), {{"FICHENO", QStringLiteral("AB00X99")}});
        world.setSettings({{QStringLiteral("DATABASE/BELGENO"), QLatin1String(c.setting)}});
        auto adapter = world.adapter();
        FaturaStream f = logoFatura();
        StrToWideArray(QLatin1String(c.belgeNo), f.header.BELGENO);
        server.clearLog();
        adapter->ReadFatura(TFaturaTip::ftSatis, writeDocument(f.header, f.lines));
        const QStringList statements = server.statementsOn(world.database());
        const auto script = std::find_if(statements.begin(), statements.end(), [](const QString& s) {
            return s.contains(QStringLiteral("INSERT INTO LG_001_01_STFICHE("));
        });
        ASSERT_NE(script, statements.end());
        // The closing quote and line end are part of the pattern, so a longer number that begins
        // the same way does not match.
        const QString invoice =
            QStringLiteral("Set @BelgeNo = N'") + QLatin1String(c.invoice) + QStringLiteral("'\r\n");
        const QString fiche = QStringLiteral("Set @BelgeNo = N'") + QLatin1String(c.fiche) + QStringLiteral("'\r\n");
        // The batch sets @BelgeNo twice, first for the invoice and then for the fiche. Searching
        // on from first + 1 demands a second assignment even where both numbers are equal, as with
        // AB123; if it is absent, indexOf gives -1 and the check fails.
        const qsizetype first = script->indexOf(invoice);
        ASSERT_GE(first, 0);
        EXPECT_GT(script->indexOf(fiche, first + 1), first);
    }
}

TEST(LogoOpenOrders, OnlyWhatIsLeftToShipIsSent)
{
    SqliteErpServer server;
    LogoWorld world(server);
    world.insert(QStringLiteral("LG_001_01_ORFICHE"),
                 {{"FICHENO", QStringLiteral("SIP-1")},
                  {"CLIENTREF", 5},
                  {"TRCODE", 1},
                  {"DATE_", QDateTime(QDate(2024, 3, 1), QTime(0, 0))}});
    // The first line is fully shipped and must be left out; the second has 10 - 4 = 6 to go. Both
    // point to order 1, the key of the only ORFICHE row.
    for (const auto& [amount, shipped] : {std::pair{10.0, 10.0}, std::pair{10.0, 4.0}})
        world.insert(QStringLiteral("LG_001_01_ORFLINE"),
                     {{"ORDFICHEREF", 1},
                      {"STOCKREF", 3},
                      {"UOMREF", 4},
                      {"AMOUNT", amount},
                      {"SHIPPEDAMOUNT", shipped},
                      {"PRICE", 12.5},
                      {"VAT", 18.0},
                      {"CLOSED", 0}});
    QByteArray none;
    world.adapter()->createBekleyenSiparis(none);
    EXPECT_TRUE(none.isEmpty()) << "SENDSIPARIS off";
    world.setSettings({{QStringLiteral("GENEL/SENDSIPARIS"), QStringLiteral("1")}});
    // Starts with three stray bytes to show that the result replaces the buffer; appended records
    // would be read out of step.
    QByteArray S(3, 'x');
    world.adapter()->createBekleyenSiparis(S);
    const auto lines = readRecords<TBekleyenSiparisRecord>(S);
    ASSERT_EQ(lines.size(), 1u);
    // The second row inserted above, so the open line was sent and not the shipped one.
    EXPECT_EQ(lines[0].SATIRID, 2);
    EXPECT_EQ(lines[0].SIPARISID, 1);
    EXPECT_EQ(lines[0].MUSTERIID, 5);
    EXPECT_DOUBLE_EQ(lines[0].MIKTAR, 6);
    EXPECT_DOUBLE_EQ(lines[0].FIYAT, 12.5);
    EXPECT_EQ(text(lines[0].BELGENO), QStringLiteral("SIP-1"));
}

TEST(LogoRequests, AStoredRequestBecomesATransferIntoTheSalespersonsWarehouse)
{
    SqliteErpServer server;
    LogoWorld world(server);
    world.insert(QStringLiteral("LG_001_01_TBLTALEPBASLIK"),
                 {{"ID", 4}, {"TARIH", QDateTime(QDate(2024, 3, 2), QTime(0, 0))}, {"PLASIYER", 17}});
    // Links the request's salesperson 17 to warehouse 6, which is where the transfer's target
    // below comes from.
    world.insert(QStringLiteral("LG_001_01_TBLPERSONELHELPER"), {{"PERSONEL", 17}, {"DEPO", 6}});
    world.insert(QStringLiteral("LG_001_01_TBLTALEPDETAY"),
                 {{"BASLIKID", 4}, {"STOKID", 3}, {"BIRIMID", 4}, {"MIKTAR", 2.0}});
    auto adapter = world.adapter();
    server.clearLog();
    // Nothing was inserted for request 5, so no transfer may be run for it.
    adapter->talepToDepoHareket(5);
    const QString transfer = QStringLiteral("INSERT INTO LG_001_01_STFICHE(");
    EXPECT_EQ(server.statementsOn(world.database()).filter(transfer).size(), 0)
        << "a request without lines makes nothing";
    adapter->talepToDepoHareket(4);
    const QStringList ran = server.statementsOn(world.database()).filter(transfer);
    ASSERT_EQ(ran.size(), 1);
    EXPECT_TRUE(ran[0].contains(QStringLiteral("Set @CikisDepo = 0\r\nSet @GirisDepo = 6")));
    EXPECT_TRUE(ran[0].contains(QStringLiteral("Set @Miktar = 2.000")));
}

TEST(LogoOrders, BothKindsOfOrderRunTheSameBatch)
{
    SqliteErpServer server;
    LogoWorld world(server);
    auto adapter = world.adapter();
    const auto batchOf = [&](TFaturaTip tip) {
        // Without this the second call would find the first order's batch still in the log and
        // compare it with itself.
        server.clearLog();
        adapter->ReadFatura(tip, fatura(kAt));
        const QStringList ran =
            server.statementsOn(world.database()).filter(QStringLiteral("INSERT INTO LG_001_01_ORFICHE("));
        return ran.isEmpty() ? QString() : ran.front();
    };
    const QString received = batchOf(TFaturaTip::ftAlinanSiparis);
    // batchOf gives an empty string when no order batch ran, and two empty strings would pass the
    // comparison below.
    ASSERT_FALSE(received.isEmpty());
    EXPECT_EQ(batchOf(TFaturaTip::ftVerilenSiparis), received) << "logged under its own module, so not a resend";
}
