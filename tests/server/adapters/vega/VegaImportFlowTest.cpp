// The import flow of VEGA's uploads through the adapter: what runs, what is
// filed as a duplicate (a resend), what fails the call so the device sends
// again, and where the batches are kept. On the double the rules write the
// rows a resend's look-up needs; with VL_TEST_MSSQL the batches run on a
// real SQL Server, with VEGA's identities reseeded below existing rows.

#include "VegaScriptFixtures.h"
#include "VegaWorldTest.h"

#include "adapters/base/DatabaseError.h"
#include "adapters/base/ScriptRejected.h"
#include "records/DayNumber.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"
#include "records/WireError.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

using namespace vl::test;
using namespace vl::records;
using vl::server::TDepoHareketTip;
using vl::server::TFaturaTip;

namespace {

// A complete upload of one header and one line. Calls with the same header give the same document,
// which is how the cases below imitate a resend.
QByteArray faturaStream(const TFaturaBaslikRecord& h = faturaHeader())
{
    return writeDocument(h, std::vector<TFaturaSatirRecord>{faturaLine()});
}

QByteArray depoStream(const TDepoHareketBaslikRecord& h = depoHeader())
{
    return writeDocument(h, std::vector<TDepoHareketSatirRecord>{depoLine()});
}

// Looks at an import from both sides: the rows it left in the database and the script files it
// left on disk.
class VegaImportFlow : public VegaWorldTest {
protected:
    // The script files of a kind under SQL/RUN or SQL/HATA, by name.
    QStringList files(const char* folder, const QString& pattern)
    {
        QStringList out;
        QDirIterator it(world().path(QStringLiteral("SQL/") + QLatin1String(folder)), {pattern}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        // QDirIterator promises no order, and one case below reads the files by position.
        out.sort();
        return out;
    }
    QString read(const QString& path)
    {
        QFile f(path);
        // A file that cannot be opened reads as empty, so the checks on its text fail instead of
        // the helper.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    int count(TestVega& a, const char* from) { return VegaWorld::count(a, QLatin1String(from)); }
};

} // namespace

// A document is recognised by its contents in the log, not by the call. The first upload leaves a
// log row, and the same bytes sent again are filed under a MUKERRER name without running.
TEST_P(VegaImportFlow, AResendIsFiledAsADuplicateAndAGenuineSecondDocumentRuns)
{
    auto adapter = world().adapter();
    adapter->ReadFatura(TFaturaTip::ftSatis, faturaStream());
    EXPECT_EQ(count(*adapter, "P:TBLSATFATBASLIK"), 1);
    EXPECT_EQ(count(*adapter, "F:TBLVLONLINEDATA"), 1);
    adapter->ReadFatura(TFaturaTip::ftSatis, faturaStream());
    EXPECT_EQ(count(*adapter, "P:TBLSATFATBASLIK"), 1) << "the resend is not run";
    EXPECT_EQ(files("RUN", QStringLiteral("101_140509_MUKERRER_FATURA.SQL")).size(), 1);

    auto second = faturaHeader();
    // Only the number changes; salesperson, customer, time and sum stay equal. It must therefore
    // be part of the comparison, or a real second invoice of the same minute would be lost.
    StrToWideArray(QStringLiteral("F-18"), second.BELGENO);
    adapter->ReadFatura(TFaturaTip::ftSatis, faturaStream(second));
    EXPECT_EQ(count(*adapter, "P:TBLSATFATBASLIK"), 2) << "another number of the same minute";

    auto collection = vl::test::collection({kItemNakit});
    const QByteArray tahsilat = writeCollection(collection);
    adapter->ReadCariIslem(0, tahsilat);
    // A collection follows the same rule: the second call succeeds for the device but adds no row.
    adapter->ReadCariIslem(0, tahsilat);
    EXPECT_EQ(count(*adapter, "P:TBLCARGIRBASLIK"), 1);
    EXPECT_EQ(files("RUN", QStringLiteral("101_140509_MUKERRER_TAHSILAT.SQL")).size(), 1);
}

// With CHECKBELGE 0 an invoice is neither looked up nor logged, so the same upload runs twice and
// gives two documents.
TEST_P(VegaImportFlow, WithoutCheckBelgeEveryDocumentRunsAndNothingIsLogged)
{
    world().setSettings({{QStringLiteral("DATABASE/CHECKBELGE"), QStringLiteral("0")}});
    auto adapter = world().adapter();
    adapter->ReadFatura(TFaturaTip::ftSatis, faturaStream());
    adapter->ReadFatura(TFaturaTip::ftSatis, faturaStream());
    EXPECT_EQ(count(*adapter, "P:TBLSATFATBASLIK"), 2);
    EXPECT_EQ(count(*adapter, "F:TBLVLONLINEDATA"), 0);
    EXPECT_TRUE(files("RUN", QStringLiteral("*MUKERRER*")).isEmpty());
}

TEST_P(VegaImportFlow, ARefusedDocumentFailsTheCallAndItsResendRuns)
{
    auto adapter = world().adapter();
    // The line table is blocked and not the header table. A line carries its header's key, so the
    // header goes in first and the refusal strikes halfway through the document.
    world().refuseInserts(QStringLiteral("F0012D0003TBLSATFATHAREKET"));
    EXPECT_THROW(adapter->ReadFatura(TFaturaTip::ftSatis, faturaStream()), vl::server::ScriptRejected);
    EXPECT_EQ(files("HATA", QStringLiteral("EXEC_*VLVEGADATAMOD.SQL")).size(), 1);
    // The header that was already inserted must be gone again. Left behind, it would be an invoice
    // without lines, and the resend would add a second one.
    EXPECT_EQ(count(*adapter, "P:TBLSATFATBASLIK"), 0) << "nothing of the document stays";
    world().allowInserts(QStringLiteral("F0012D0003TBLSATFATHAREKET"));
    // The resend runs because the refused attempt left no log row that would make it look like a
    // duplicate.
    adapter->ReadFatura(TFaturaTip::ftSatis, faturaStream());
    EXPECT_EQ(count(*adapter, "P:TBLSATFATBASLIK"), 1) << "the device's resend goes in";
}

// Here the duplicate log fails, not the document's own batch, so the error is a DatabaseError and
// not ScriptRejected. The script is still kept, so the upload is not lost.
TEST_P(VegaImportFlow, AFailureOutsideTheDatabaseIsKeptWithItsTimeFirst)
{
    auto adapter = world().adapter();
    world().breakDuplicateLog();
    EXPECT_THROW(adapter->ReadFatura(TFaturaTip::ftSatis, faturaStream()), vl::server::DatabaseError);
    const QStringList kept = files("HATA", QStringLiteral("101_140509.SQL"));
    ASSERT_EQ(kept.size(), 1);
    const QStringList lines = read(kept.front()).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("-- Tarih: 02.03.2024 14:05"));
    // The time and the message are written as T-SQL comments, so what is kept can still be run as
    // a script.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("-- "))) << lines[1].toStdString();

    EXPECT_THROW(adapter->ReadCariIslem(0, writeCollection(collection({kItemNakit}))), vl::server::DatabaseError);
    // A collection that fails this way is kept in VELMORA_HATA.SQL in the program folder and not
    // under HATA. The batch itself begins on the third line, after the two comments.
    const QStringList last = read(world().path(QStringLiteral("VELMORA_HATA.SQL"))).split(QStringLiteral("\r\n"));
    ASSERT_GE(last.size(), 3);
    EXPECT_EQ(last[0], QStringLiteral("-- Tarih: 02.03.2024 14:05"));
    EXPECT_TRUE(last[1].startsWith(QStringLiteral("-- "))) << "the message is a comment";
    EXPECT_EQ(last[2], QStringLiteral("Set DateFormat DMY"));
}

// Unlike invoices, transfers write and consult the log even with CHECKBELGE 0. The row must appear
// together with the transfer: after a refusal there is none, so the resend runs, and after a
// success there is one, so the next resend is a duplicate.
TEST_P(VegaImportFlow, ATransferIsCheckedByItsOwnLogRowAlone)
{
    world().setSettings({{QStringLiteral("DATABASE/CHECKBELGE"), QStringLiteral("0")}});
    auto adapter = world().adapter();
    world().refuseInserts(QStringLiteral("F0012D0003TBLDEPOHARHAREKET"));
    EXPECT_THROW(adapter->ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, depoStream()), vl::server::ScriptRejected);
    EXPECT_EQ(count(*adapter, "F:TBLVLONLINEDATA"), 0) << "the refused transfer left no log row";
    world().allowInserts(QStringLiteral("F0012D0003TBLDEPOHARHAREKET"));
    adapter->ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, depoStream());
    EXPECT_EQ(count(*adapter, "F:TBLVLONLINEDATA"), 1) << "its resend ran";
    adapter->ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, depoStream());
    EXPECT_EQ(count(*adapter, "F:TBLVLONLINEDATA"), 1);
    EXPECT_EQ(files("RUN", QStringLiteral("101_140509_MUKERRER_DEPOHAREKET.SQL")).size(), 1)
        << "a transfer the log holds is a duplicate whatever CHECKBELGE says";
}

// The script may change the customer and the number before they reach VEGA, but the log must keep
// them as they came. A resend brings the device's values again and could not be matched with the
// changed ones.
TEST_P(VegaImportFlow, TheLogKeepsWhatTheDeviceSent)
{
    world().setSettings({{QStringLiteral("DATABASE/BELGENO"), QStringLiteral("1")}});
    world().insert(QStringLiteral("F:TBLCARI"), {{"IND", 160}, {"EFATURAKULLANICISI", 1}, {"FIRMAKODU", "E"}});
    auto adapter = world().adapter();
    auto retail = faturaHeader();
    // A sale without a customer: the script books it on customer 1, while the log row keeps 0.
    retail.CARIID = 0;
    adapter->ReadFatura(TFaturaTip::ftSatis, faturaStream(retail));
    auto eInvoice = faturaHeader();
    eInvoice.CARIID = 160;
    adapter->ReadFatura(TFaturaTip::ftSatis, faturaStream(eInvoice));
    const auto rows = adapter->openQ(VegaWorld::logRowsQuery());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value(QStringLiteral("CARIID")).toInt(), 0) << "no customer is logged as sent";
    EXPECT_EQ(rows[0].value(QStringLiteral("BELGENO")).toString(), QStringLiteral("F-17"))
        << "the device's number, though the server numbers the document";
    EXPECT_EQ(rows[0].value(QStringLiteral("MODUL")).toInt(), 2);
    const QStringList run = files("RUN", QStringLiteral("101_140509*.SQL"));
    // Both documents have the same salesperson and time, so their names begin alike. The sorted
    // list puts the retail invoice first.
    ASSERT_EQ(run.size(), 2);
    const QString first = read(run[0]);
    EXPECT_TRUE(first.contains(QStringLiteral("Set @BelgeNo = N''"))) << "BELGENO 1 numbers on the server";
    EXPECT_TRUE(first.contains(QStringLiteral("Set @CariID = 1")));
    // Customer 160 is marked EFATURAKULLANICISI, so the script writes 1 and fetches the alias from
    // the customer's card.
    EXPECT_TRUE(read(run[1]).contains(QStringLiteral("  1,\r\n  (Select ALIAS FROM F0012TBLCARI WHERE IND = @CariID)")))
        << "an e-invoice customer's invoice";
}

// When the device sends no card name, the name comes from the bank's agreement row, which is tied
// to the bank by BANKANO 101.
TEST_P(VegaImportFlow, ACardWithoutANameTakesItsAgreements)
{
    world().createCardAgreements();
    world().insert(QStringLiteral("F:TBLBANKALAR"), {{"IND", 101}, {"KOD", QStringLiteral("GRN")}, {"MUSBANKA", 0}});
    world().insert(QStringLiteral("F:TBLBNKKARTANLASMAHAREKET"),
                   {{"IND", 1}, {"BANKANO", 101}, {"KARTADI", QStringLiteral("Bonus Gold")}});
    auto adapter = world().adapter();
    auto c = collection({kItemKart});
    StrToWideArray(QString(), c.kartlar[0].KARTADI);
    adapter->ReadCariIslem(0, writeCollection(c));
    const QStringList run = files("RUN", QStringLiteral("101_140509.SQL"));
    ASSERT_EQ(run.size(), 1);
    EXPECT_TRUE(read(run.front()).contains(QStringLiteral("  N'Bonus Gold',")));
}

// An empty upload is accepted and does nothing, while one of the wrong length is refused before
// any statement is sent.
TEST_P(VegaImportFlow, EmptyShortAndRaggedUploads)
{
    auto adapter = world().adapter();
    // Connecting has already sent the firm look-up. Without clearing it, the check for an empty
    // log at the end would fail.
    m_server->clearLog();
    const QByteArray fatura = faturaStream();
    const QByteArray depo = depoStream();
    const QByteArray tahsilat = writeCollection(collection({kItemNakit}));
    adapter->ReadFatura(TFaturaTip::ftSatis, QByteArray());
    adapter->ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, QByteArray());
    adapter->ReadCariIslem(0, QByteArray());
    // One loop value covers both faults: 100 keeps the first 100 bytes, and -10 appends ten bytes
    // to a complete upload.
    for (const qsizetype cut : {qsizetype(100), qsizetype(-10)}) {
        SCOPED_TRACE(cut);
        const auto part = [cut](const QByteArray& s) { return cut > 0 ? s.left(cut) : s + QByteArray(-cut, 'x'); };
        EXPECT_THROW(adapter->ReadFatura(TFaturaTip::ftSatis, part(fatura)), WireError);
        EXPECT_THROW(adapter->ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, part(depo)), WireError);
        EXPECT_THROW(adapter->ReadCariIslem(0, part(tahsilat)), WireError);
    }
    // The stream is complete here, so it is the unknown invoice kind that must be refused.
    EXPECT_THROW(adapter->ReadFatura(static_cast<TFaturaTip>(9), fatura), vl::server::AdapterError);
    EXPECT_TRUE(m_server->statementsOn(world().database()).isEmpty()) << "nothing reached VEGA";
    EXPECT_TRUE(files("RUN", QStringLiteral("*.SQL")).isEmpty());
}

// A batch must take the keys of the rows it inserted itself. Reading the highest key of the table
// would give 500 here and tie the lines to the wrong document.
TEST_P(VegaImportFlow, KeysComeFromTheBatchsOwnRowsEvenBelowExistingOnes)
{
    if (!live())
        GTEST_SKIP() << "only a real SQL Server numbers identities";
    for (const char* table : {"F0012D0003TBLSATFATBASLIK", "F0012D0003TBLSATFATHAREKET", "F0012D0003TBLCARIHAREKETLERI",
                              "F0012D0003TBLCARGIRBASLIK", "F0012D0003TBLCARGIRHAREKET", "F0012D0003TBLCEKGIRIS"}) {
        world().insert(QLatin1String(table), {{"IND", 500}});
        // With row 500 in place and the identity reseeded to 10, the next insert gets 11, well
        // below the highest key.
        world().exec(QStringLiteral("DBCC CHECKIDENT ('%1', RESEED, 10)").arg(QLatin1String(table)));
    }
    world().insert(QStringLiteral("F:TBLCARI"), {{"IND", 150}, {"FIRMAKODU", QStringLiteral("C150")}});
    auto adapter = world().adapter();
    adapter->ReadFatura(TFaturaTip::ftSatis, faturaStream());
    const auto key = [&](const QString& sql) {
        const auto rows = adapter->openQ(sql);
        // -1 stands for no row, which cannot be mistaken for a key here.
        return rows.empty() ? -1 : rows.front().value(0).toInt();
    };
    const int header = key(QStringLiteral("SELECT IND FROM F0012D0003TBLSATFATBASLIK WHERE IND <> 500"));
    EXPECT_EQ(header, 11);
    // The links go both ways through the document: the invoice line, the ledger row and the stock
    // movement each hold the header's key, and the movement's LN holds the key of the invoice
    // line.
    EXPECT_EQ(key(QStringLiteral("SELECT EVRAKNO FROM F0012D0003TBLSATFATHAREKET WHERE IND <> 500")), header);
    EXPECT_EQ(key(QStringLiteral("SELECT LN FROM F0012D0003TBLCARIHAREKETLERI WHERE IND <> 500")), header);
    EXPECT_EQ(key(QStringLiteral("SELECT BELGENO FROM F0012D0003TBLSTOKHAREKETLERI")), header);
    EXPECT_EQ(key(QStringLiteral("SELECT LN FROM F0012D0003TBLSTOKHAREKETLERI")),
              key(QStringLiteral("SELECT IND FROM F0012D0003TBLSATFATHAREKET WHERE IND <> 500")));
    EXPECT_EQ(key(QStringLiteral("SELECT CAST(BAKIYE AS INT) FROM F0012TBLCARI WHERE IND = 150")), 118);

    adapter->ReadCariIslem(0, writeCollection(collection({kItemCek})));
    // A cheque makes a chain: the collection line and the portfolio row both hold the key of the
    // cheque entry, and the cheque movement holds the key of the portfolio row.
    const int cek = key(QStringLiteral("SELECT IND FROM F0012D0003TBLCEKGIRIS WHERE IND <> 500"));
    EXPECT_EQ(key(QStringLiteral("SELECT PORTNO FROM F0012D0003TBLCARGIRHAREKET WHERE IND <> 500")), cek);
    EXPECT_EQ(key(QStringLiteral("SELECT EVRAKNO FROM F0012D0003TBLCEKPORTFOY")), cek);
    EXPECT_EQ(key(QStringLiteral("SELECT BELGENO FROM F0012D0003TBLCEKHAREKETLERI")),
              key(QStringLiteral("SELECT IND FROM F0012D0003TBLCEKPORTFOY")));

    const auto h = faturaHeader();
    // The look-up must find what was just imported. The first argument is the MODUL of the log
    // row, 2 for the invoice and 1 for the collection, followed by salesperson, customer, time and
    // sum.
    EXPECT_TRUE(adapter->checkVLBelgeExist(2, 101, 150, fromDayNumber(h.KAYITTARIHI), h.TUTARI));
    EXPECT_TRUE(adapter->checkVLBelgeExist(1, 101, 150, kDocumentTime, 150));
}

INSTANTIATE_TEST_SUITE_P(OnDouble, VegaImportFlow, ::testing::Values(ErpServerKind::Double));
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, VegaImportFlow, ::testing::Values(ErpServerKind::Live));
