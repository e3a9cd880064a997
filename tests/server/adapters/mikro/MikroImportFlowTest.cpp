// The Mikro imports through the import flow, on the SQL Server double and,
// when VL_TEST_MSSQL names one, on a real server: resends of every kind
// saved as "_MUKERRER_" and not run, genuine second documents run, refused
// batches under SQL/HATA failing the call and leaving neither document nor
// log row, CHECKBELGE 0, movements without log or script file, the day-end
// answered from Mikro and the log, and malformed uploads refused whole.

#include "MikroWorldTest.h"
#include "SampleUploads.h"
#include "SqliteErpServer.h"

#include "adapters/base/ScriptRejected.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"
#include "records/UploadStreams.h"
#include "records/WireError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

using namespace vl::test;
using namespace vl::records;
using vl::server::ScriptRejected;
using vl::server::TDepoHareketTip;
using vl::server::TFaturaTip;

namespace {

class MikroImportFlow : public MikroWorldTest {
protected:
    // The base class can leave m_world empty, and then there is nothing to prepare.
    void SetUp() override
    {
        MikroWorldTest::SetUp();
        if (m_world)
            m_world->prepareImports();
    }
    // A new server and world, for cases that each need their own.
    void freshWorld()
    {
        // The world goes first because it was built on the server that is replaced next. The new
        // world needs prepareImports again, as nothing is carried over from the old one.
        m_world.reset();
        QString skipReason;
        m_server = makeErpTestServer(GetParam(), skipReason);
        m_world = std::make_unique<MikroWorld>(*m_server);
        m_world->prepareImports();
    }
    // Lists the script files of the test day, 3 March 2024, sorted by name. A folder that was
    // never created gives an empty list, so "no file" and "no folder" look the same to the tests.
    QStringList files(const char* folder) const
    {
        return QDir(m_world->path(QStringLiteral("SQL/%1/20240303").arg(QLatin1String(folder))))
            .entryList(QDir::Files, QDir::Name);
    }
    // Returns an empty text when the file cannot be opened, so a check on its content fails
    // without a crash.
    QString fileText(const char* folder, const QString& name) const
    {
        QFile f(m_world->path(QStringLiteral("SQL/%1/20240303/").arg(QLatin1String(folder)) + name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The text is what follows FROM, so it may bring its own condition, as in "TBLVLONLINEDATA
    // WHERE MODUL = 9".
    int rows(TestMikro& a, const char* from) { return MikroWorld::count(a, QLatin1String(from)); }
    // Refuses, on the double, the batch whose log row has this amount.
    void refuseAmount(const char* amount)
    {
        // The cast is valid only on the double, so callers must rule out a live server first. The
        // amount has to be written as the script writes it, with four decimals: "103.0000" for
        // 103.
        static_cast<SqliteErpServer&>(server()).refuse(
            world().database(), QStringLiteral("'03.03.2024 14:05:09:000', %1, ").arg(QLatin1String(amount)),
            QStringLiteral("Conversion failed when converting from a character string to uniqueidentifier."));
    }
};

QByteArray fatura(const FaturaStream& f = sampleFatura())
{
    return writeDocument(f.header, f.lines);
}

FaturaStream faturaOf(double tutari)
{
    // Changes nothing but the total in the header. That alone is enough to make it another
    // document to the duplicate check.
    FaturaStream f = sampleFatura();
    f.header.TUTARI = tutari;
    return f;
}

// One upload and what the import files and logs it under.
struct Upload {
    const char* name;
    std::function<void(TestMikro&)> send;
    // The name under SQL/RUN contains the time of the document, 14:05:09 as 140509. Orders get a
    // suffix of their own, the other kinds do not.
    QString runFile;
    QString duplicateFile;
    qint32 modul;
};

// The samples share one time stamp, so several kinds would use the same file name; tests that loop
// over this list therefore make a fresh world per entry. Sales invoice and stock issue are both
// logged under MODUL 12, the waybill under 72, the order under 43 and the collection under 9.
std::vector<Upload> everyKind()
{
    const auto doc = [](TFaturaTip tip) { return [tip](TestMikro& a) { a.ReadFatura(tip, fatura()); }; };
    return {
        {"sales invoice", doc(TFaturaTip::ftSatis), "17_140509.SQL", "17_140509_MUKERRER_FATURA.SQL", 12},
        {"sales waybill", doc(TFaturaTip::ftSatisIrsaliye), "17_140509.SQL", "17_140509_MUKERRER_FATURA.SQL", 72},
        {"stock issue", doc(TFaturaTip::ftStokCikis), "17_140509.SQL", "17_140509_MUKERRER_FATURA.SQL", 12},
        {"given order", doc(TFaturaTip::ftVerilenSiparis), "17_140509_SIPARIS.SQL", "17_140509_MUKERRER_SIPARIS.SQL",
         43},
        {"collection", [](TestMikro& a) { a.ReadCariIslem(0, writeCollection(sampleCollection(CollectionKind::Cek))); },
         "17_140509.SQL", "17_140509_MUKERRER_TAHSILAT.SQL", 9},
    };
}

} // namespace

TEST_P(MikroImportFlow, AResendOfEveryKindIsSavedAsADuplicateAndNotRun)
{
    for (const Upload& u : everyKind()) {
        SCOPED_TRACE(u.name);
        freshWorld();
        auto a = world().adapter();
        u.send(*a);
        EXPECT_EQ(files("RUN"), QStringList{u.runFile});
        EXPECT_EQ(rows(*a, "TBLVLONLINEDATA"), 1);
        EXPECT_EQ(rows(*a, QStringLiteral("TBLVLONLINEDATA WHERE MODUL = %1").arg(u.modul).toLatin1()), 1);
        // Forgets the statements of the first send, so that a transaction found below can come
        // only from the resend.
        server().clearLog();
        u.send(*a);
        QStringList both{u.runFile, u.duplicateFile};
        both.sort();
        EXPECT_EQ(files("RUN"), both);
        // The resend may still query the database to find the first document, so the check looks
        // for a transaction, not for silence.
        EXPECT_TRUE(server().statementsOn(world().database()).filter(QStringLiteral("BEGIN TRANSACTION")).isEmpty())
            << "a duplicate is not run";
        EXPECT_EQ(rows(*a, "TBLVLONLINEDATA"), 1) << "a resend adds no second log row";
        // The saved duplicate is the full script with its log insert, though it was not executed.
        EXPECT_TRUE(fileText("RUN", u.duplicateFile).contains(QStringLiteral("INSERT INTO TBLVLONLINEDATA")));
    }
}

TEST_P(MikroImportFlow, GenuineSecondDocumentsInTheSameMinuteRun)
{
    auto a = world().adapter();
    a->ReadFatura(TFaturaTip::ftSatis, fatura());
    // Same customer, minute and number, but a total of 500; the next one keeps the total and
    // changes the number. Either difference makes a new document.
    a->ReadFatura(TFaturaTip::ftSatis, fatura(faturaOf(500)));
    FaturaStream otherNumber = sampleFatura();
    StrToWideArray(QStringLiteral("S-0043"), otherNumber.header.BELGENO);
    a->ReadFatura(TFaturaTip::ftSatis, fatura(otherNumber));
    // An order and a waybill of the same customer in that minute are not
    // taken for present because the invoice is.
    a->ReadFatura(TFaturaTip::ftAlinanSiparis, fatura());
    a->ReadFatura(TFaturaTip::ftSatisIrsaliye, fatura());
    // Three invoices, one order and one waybill, each with its own log row.
    EXPECT_EQ(rows(*a, "TBLVLONLINEDATA"), 5);
    EXPECT_EQ(files("RUN").filter(QStringLiteral("MUKERRER")), QStringList{});
    EXPECT_EQ(rows(*a, "SIPARISLER WHERE sip_evrakno_seri = 'VL'") > 0, true);
}

TEST_P(MikroImportFlow, ARefusedBatchFailsTheCallLeavesNothingAndTheResendRuns)
{
    if (server().isLive())
        GTEST_SKIP() << "a live server refuses only what it cannot run";
    for (const Upload& u : everyKind()) {
        SCOPED_TRACE(u.name);
        freshWorld();
        // Every import batch opens with BEGIN TRANSACTION, so this one refusal hits each kind of
        // upload.
        static_cast<SqliteErpServer&>(server()).refuse(
            world().database(), QStringLiteral("BEGIN TRANSACTION"),
            QStringLiteral("Conversion failed when converting from a character string to uniqueidentifier."));
        auto a = world().adapter();
        EXPECT_THROW(u.send(*a), ScriptRejected);
        EXPECT_EQ(rows(*a, "TBLVLONLINEDATA"), 0);
        // Counts are never negative, so a sum of 0 means that all three tables are empty.
        EXPECT_EQ(rows(*a, "CARI_HESAP_HAREKETLERI") + rows(*a, "SIPARISLER") + rows(*a, "STOK_HAREKETLERI"), 0);
        const QStringList hata = files("HATA");
        ASSERT_EQ(hata.size(), 1);
        const QString saved = fileText("HATA", hata.front());
        // The file begins with an SQL comment and contains the server's message, so the reason for
        // the refusal is kept together with the script.
        EXPECT_TRUE(saved.startsWith(QStringLiteral("-- "))) << saved.left(200).toStdString();
        EXPECT_TRUE(saved.contains(QStringLiteral("uniqueidentifier")));
        EXPECT_EQ(files("RUN").filter(QStringLiteral("MUKERRER")), QStringList{});

        // Mended on the server, the resend is no duplicate: it runs.
        freshWorld();
        auto b = world().adapter();
        u.send(*b);
        EXPECT_EQ(rows(*b, "TBLVLONLINEDATA"), 1);
    }
}

TEST_P(MikroImportFlow, WithCheckBelgeZeroEveryTradeDocumentRunsButOrdersAreStillChecked)
{
    world().setSettings({{QStringLiteral("DATABASE/CHECKBELGE"), QStringLiteral("0")}});
    auto a = world().adapter();
    // Each kind is sent twice. The setting lifts the check for the invoice, but the second order
    // is still recognised.
    a->ReadFatura(TFaturaTip::ftSatis, fatura());
    a->ReadFatura(TFaturaTip::ftSatis, fatura());
    a->ReadFatura(TFaturaTip::ftAlinanSiparis, fatura());
    a->ReadFatura(TFaturaTip::ftAlinanSiparis, fatura());
    // The second invoice has the same time and would take the same name, so it becomes "_2"
    // instead of overwriting the first. The second order is saved as a duplicate, which leaves two
    // log rows for MODUL 12 and one for 43.
    EXPECT_EQ(files("RUN"),
              (QStringList{QStringLiteral("17_140509.SQL"), QStringLiteral("17_140509_2.SQL"),
                           QStringLiteral("17_140509_MUKERRER_SIPARIS.SQL"), QStringLiteral("17_140509_SIPARIS.SQL")}));
    EXPECT_EQ(rows(*a, "TBLVLONLINEDATA WHERE MODUL = 12"), 2);
    EXPECT_EQ(rows(*a, "TBLVLONLINEDATA WHERE MODUL = 43"), 1);
}

TEST_P(MikroImportFlow, ACollectionOfOtherItemsOnlyIsLogged)
{
    auto a = world().adapter();
    server().clearLog();
    // Sent twice, because the log row is the only trace of such a collection and must still be
    // enough to recognise the resend.
    for (int send = 0; send < 2; ++send)
        a->ReadCariIslem(0, writeCollection(sampleCollection(CollectionKind::Diger)));
    EXPECT_EQ(rows(*a, "TBLVLONLINEDATA WHERE MODUL = 9"), 1);
    EXPECT_TRUE(files("RUN").isEmpty());
    // With no item to book there must not even be a query on the movement table.
    EXPECT_TRUE(server().statementsOn(world().database()).filter(QStringLiteral("CARI_HESAP_HAREKETLERI")).isEmpty());
}

TEST_P(MikroImportFlow, AMovementRunsWithoutLogOrFileAndARefusedOneLeavesNoRow)
{
    const QByteArray movement = writeDocument(sampleDepoHareket().header, sampleDepoHareket().lines);
    auto a = world().adapter();
    a->ReadDepoHareket(TDepoHareketTip::dhtStokHareket, movement);
    EXPECT_GT(rows(*a, "STOK_HAREKETLERI WHERE sth_cikis_depo_no = 3 AND sth_giris_depo_no = 5 AND sth_tip = 2"), 0)
        << "the depots go in as Mikro's depot numbers";
    EXPECT_EQ(rows(*a, "TBLVLONLINEDATA"), 0);
    EXPECT_TRUE(files("RUN").isEmpty());
    if (server().isLive())
        return;
    // The refusal matches a text in the movement's own statement, so the counting queries of the
    // test keep working.
    static_cast<SqliteErpServer&>(server()).refuse(world().database(), QStringLiteral("Kart Nolu Depo Hareket"),
                                                   QStringLiteral("deadlock victim"));
    // The first movement has already left rows, so the refused one is judged by an unchanged
    // count, not by an empty table.
    const int before = rows(*a, "STOK_HAREKETLERI");
    EXPECT_THROW(a->ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, movement), ScriptRejected);
    EXPECT_EQ(rows(*a, "STOK_HAREKETLERI"), before);
    // A movement that succeeds writes no file, but a refused one is saved under HATA like any
    // other script.
    EXPECT_EQ(files("HATA").size(), 1);
    EXPECT_TRUE(files("RUN").isEmpty());
}

TEST_P(MikroImportFlow, TheDayEndReturnsOnlyTheDocumentMikroLacks)
{
    auto a = world().adapter();
    // One document of each day-end kind, told apart by its amount.
    const struct {
        qint32 gunSonuTip;
        TFaturaTip tip;
        // Each total is 100 plus the day-end type, so a row can match only the document of its own
        // kind. Type 9 is missing here because it is the collection, added after the loop.
        double tutari;
    } kinds[] = {
        {1, TFaturaTip::ftSatis, 101},         {2, TFaturaTip::ftSatisIade, 102},
        {3, TFaturaTip::ftSatisIrsaliye, 103}, {4, TFaturaTip::ftAlis, 104},
        {5, TFaturaTip::ftAlisIade, 105},      {6, TFaturaTip::ftAlisIrsaliye, 106},
        {7, TFaturaTip::ftAlinanSiparis, 107}, {8, TFaturaTip::ftVerilenSiparis, 108},
        {10, TFaturaTip::ftStokCikis, 110},
    };
    QByteArray dayEnd;
    const double kayit = sampleFatura().header.KAYITTARIHI;
    for (const auto& k : kinds) {
        if (k.tip != TFaturaTip::ftSatisIrsaliye) {
            a->ReadFatura(k.tip, fatura(faturaOf(k.tutari)));
        } else if (!server().isLive()) {
            // The waybill fails; a live server simply never gets it.
            refuseAmount("103.0000");
            EXPECT_THROW(a->ReadFatura(k.tip, fatura(faturaOf(k.tutari))), ScriptRejected);
        }
        // The day-end row is added for the failed waybill too: the day-end names every document,
        // whether or not it reached Mikro.
        auto row = zeroed<TGunSonuRecord>();
        row.TIP = k.gunSonuTip;
        row.CARIID = MikroWorld::kCariVlid;
        row.TUTARI = k.tutari;
        row.KAYITTARIHI = kayit;
        appendRecord(dayEnd, row);
    }
    CollectionStream c = sampleCollection(CollectionKind::Nakit);
    // The collection takes the invoices' registration time, so its day-end row carries the same
    // time as the other nine.
    c.header.KAYITTARIHI = kayit;
    a->ReadCariIslem(0, writeCollection(c));
    auto row = zeroed<TGunSonuRecord>();
    row.TIP = 9;
    row.CARIID = MikroWorld::kCariVlid;
    row.TUTARI = c.header.TUTARI;
    row.KAYITTARIHI = kayit;
    appendRecord(dayEnd, row);

    QByteArray missing;
    a->createGunSonu(MikroWorld::kPersonelVlid, dayEnd, missing);
    // Ten rows go in and exactly one comes back, so the nine documents that arrived were each
    // found.
    ASSERT_EQ(missing.size(), static_cast<qsizetype>(sizeof(TGunSonuRecord)));
    EXPECT_EQ(recordAt<TGunSonuRecord>(missing, 0).TIP, 3) << "the failed waybill";
}

TEST_P(MikroImportFlow, MalformedUploadsWriteAndLogNothing)
{
    auto a = world().adapter();
    // Starting the adapter sends statements of its own; they are cleared so that the final check
    // sees only what the uploads caused.
    server().clearLog();
    // An empty upload is no error: the three calls return without throwing and do nothing.
    a->ReadFatura(TFaturaTip::ftSatis, QByteArray());
    a->ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, QByteArray());
    a->ReadCariIslem(0, QByteArray());
    const QByteArray movement = writeDocument(sampleDepoHareket().header, sampleDepoHareket().lines);
    const QByteArray collection = writeCollection(sampleCollection(CollectionKind::Cek));
    // Two invoices cut short at different places and one with ten bytes too many. A surplus is
    // refused just like a shortage.
    const QByteArray cases[] = {fatura().left(5320), fatura().left(9191), fatura() + QByteArray(10, '\0')};
    for (const QByteArray& bad : cases) {
        // Each broken stream is tried as an invoice and as an order, since the two are checked for
        // duplicates and filed in different ways.
        EXPECT_THROW(a->ReadFatura(TFaturaTip::ftSatis, bad), WireError);
        EXPECT_THROW(a->ReadFatura(TFaturaTip::ftAlinanSiparis, bad), WireError);
    }
    EXPECT_THROW(a->ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, movement.left(8127)), WireError);
    EXPECT_THROW(a->ReadCariIslem(0, collection.left(collection.size() - 1)), WireError);
    // HAREKETSAYISI beyond the items the stream holds.
    CollectionStream c = sampleCollection(CollectionKind::Nakit);
    QByteArray more = writeCollection(c);
    auto h = recordAt<TCariGirisRecord>(more, 0);
    h.HAREKETSAYISI = 3;
    // Only the header is overwritten, in place, so the stream keeps its length and the count of 3
    // is the one thing wrong with it.
    more.replace(0, sizeof(h), QByteArray(reinterpret_cast<const char*>(&h), sizeof(h)));
    EXPECT_THROW(a->ReadCariIslem(0, more), WireError);
    // Not a single statement was sent, so the uploads were refused while being read, before the
    // duplicate check or any script.
    EXPECT_TRUE(server().statementsOn(world().database()).isEmpty());
    EXPECT_TRUE(files("RUN").isEmpty());
    EXPECT_TRUE(files("HATA").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(OnDouble, MikroImportFlow, ::testing::Values(ErpServerKind::Double));
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, MikroImportFlow, ::testing::Values(ErpServerKind::Live));
