// The upload engine against the real REST server hosted in the test process,
// with the tests' back office behind the adapter interface and a real client
// database written through the client's own save code: new cards and their
// keys, every kind of data to its method, refusals, a server that goes away
// half-way, and what is never sent.

#include "CuttableProxy.h"
#include "UploadTestBed.h"

#include "client/core/remote/RemoteError.h"
#include "client/core/sending/SendStatus.h"
#include "client/core/upload/TSendThread.h"

#include "records/RecordStream.h"
#include "records/TextFields.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>

namespace {

using namespace vl::client;
using namespace vl::records;
using namespace vl::test;

// The status texts shown while the test runs.
class StatusLog {
public:
    // The receiver keeps a plain pointer to this object, so a log must stay where it was built for
    // as long as it is registered. Setting a receiver also has no owner check here: the destructor
    // clears whichever receiver is set, so two logs alive at once would get in each other's way.
    StatusLog()
    {
        setSendStatusReceiver([this](const QString& t) {
            // Status texts come from the thread that runs the sender, while the test reads them
            // from its own thread, hence the lock on both sides.
            std::lock_guard guard(m_lock);
            m_texts.append(t);
        });
    }
    // The body runs before the members are destroyed, so the receiver is gone before the mutex and
    // the list it writes to.
    ~StatusLog() { setSendStatusReceiver({}); }
    QStringList texts() const
    {
        // Hands out a copy made under the lock, so a caller can filter and index it while further
        // texts arrive.
        std::lock_guard guard(m_lock);
        return m_texts;
    }

private:
    // Mutable because texts() is const and still has to lock.
    mutable std::mutex m_lock;
    QStringList m_texts;
};

// Member order matters. The reference device points into bed, so bed comes first; status comes
// last and is therefore destroyed first, which takes the status receiver away before the bed is
// torn down.
class TVLSenderTest : public ::testing::Test {
protected:
    UploadTestBed bed;
    UploadDevice& device = bed.device;
    StatusLog status;

    // One whole pass of the background sender, in its order.
    void runPass(TVLSender& sender)
    {
        // The steps run through onClient because the main thread has to serve meanwhile; a sender
        // call made directly on it would wait for an answer that only this thread can give. The
        // steps come from TSendThread itself, so the tests follow the order the background thread
        // uses.
        bed.onClient([&] {
            for (const TSendThread::Step& step : TSendThread::steps())
                step(sender);
        });
    }

    // Returns the single number the query yields, which need not be a count: the tests also read
    // flags and keys with it, such as ENTEGRE or ANABIRIM.
    qint64 count(const QString& sql) { return device.count(sql); }
};

// Two delivery rows, of 2 and of 3, of line 5 of order 77 to customer 10:
// stock 20 in unit 21 at 10 with 18 % VAT.
void addDelivery(UploadDevice& d)
{
    // The two rows differ in MIKTAR only, so they can be merged into one line of 5. SENDSERVER is
    // left out, and the rows must still count as unsent.
    for (double miktar : {2.0, 3.0})
        d.home.insert(QStringLiteral("TBLSIPARISSEVK"),
                      {{QStringLiteral("CARIID"), 10},
                       {QStringLiteral("SIPARISID"), 77},
                       {QStringLiteral("SATIRID"), 5},
                       {QStringLiteral("STOKID"), 20},
                       {QStringLiteral("BIRIMID"), 21},
                       {QStringLiteral("KDV"), 18},
                       {QStringLiteral("FIYAT"), 10},
                       {QStringLiteral("MIKTAR"), miktar}});
}

// Follows negative device keys through a whole pass. The customer -1 becomes 5000, the stock card
// -1 becomes 7000 and its unit -1 becomes 9000, and each document that used the old keys must
// arrive, and stay stored, under the new ones.
TEST_F(TVLSenderTest, NewCustomerWithAnInvoiceAndACollectionGoesInOnePassUnderTheServersKeys)
{
    // A negative key marks a card made on the device that the server does not know yet. The
    // customer, the stock card and the unit all use -1, so the test also shows that the three
    // kinds of key are replaced separately. The cards 10 and 20 are already known and must keep
    // their keys.
    device.addCustomer(-1, QStringLiteral("Yeni Market"));
    device.addStock(-1, QStringLiteral("YENI"), {-1});
    device.addCustomer(10, QStringLiteral("Eski Market"));
    device.addStock(20, QStringLiteral("ESKI"), {21});
    // One line uses the new card and one the known card, so a single document mixes keys to be
    // replaced with keys to be left alone.
    device.fatura(TFaturaType::ftSatis, -1, {{-1, -1, 2, 10}, {20, 21, 1, 5}});
    device.tahsilat(-1, 50, 150.75);
    // The visit and the count are inserted as bare rows with their sent flag at 0; they refer to
    // the new cards by -1 just as the invoice does.
    device.home.insert(QStringLiteral("TBLZIYARET"),
                       {{QStringLiteral("TARIH"), QStringLiteral("2024-05-02 10:00")},
                        {QStringLiteral("PLASIYER"), 7},
                        {QStringLiteral("CARIID"), -1},
                        {QStringLiteral("ACIKLAMA"), QStringLiteral("Ziyaret")},
                        {QStringLiteral("SENDSERVER"), 0}});
    device.home.insert(QStringLiteral("TBLSAYIM"),
                       {{QStringLiteral("SAYIMADI"), QStringLiteral("Raf")},
                        {QStringLiteral("STOKID"), -1},
                        {QStringLiteral("BIRIMID"), -1},
                        {QStringLiteral("MIKTAR"), 4},
                        {QStringLiteral("ENTEGRE"), 0}});
    auto sender = bed.makeSender();
    // One pass has to be enough: the cards must get their server keys before the documents that
    // refer to them go out.
    runPass(*sender);

    // Each card was created once, and the server's keys stand everywhere.
    ASSERT_EQ(bed.office->newCustomers.size(), 1u);
    // The ASSERT on the size comes first because indexing an empty list would crash the test
    // instead of failing it.
    EXPECT_EQ(ShortWideArrayToStr(bed.office->newCustomers[0].FIRMAADI), QStringLiteral("Yeni Market"));
    ASSERT_EQ(bed.office->newStockCards.size(), 1u);
    EXPECT_EQ(ShortWideArrayToStr(bed.office->newStockCards[0].STOKKODU), QStringLiteral("YENI"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLCARI WHERE KARTNO = 5000")), 1);
    // Card and main unit point at each other, so both directions are checked: the card 7000 names
    // the unit 9000, and the unit 9000 names the card 7000.
    EXPECT_EQ(count(QStringLiteral("SELECT ANABIRIM FROM TBLSTOKLAR WHERE KARTNO = 7000")), 9000);
    EXPECT_EQ(count(QStringLiteral("SELECT STOKID FROM TBLBIRIMLEREX WHERE KARTNO = 9000")), 7000);
    // A key left negative in any of these tables would tie its row to a card that no longer exists
    // under that key. The query itself is printed on failure, since the loop shares one line.
    for (const char* sql :
         {"SELECT COUNT(*) FROM TBLCARI WHERE KARTNO < 0", "SELECT COUNT(*) FROM TBLSTOKLAR WHERE KARTNO < 0",
          "SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE CARIID < 0",
          "SELECT COUNT(*) FROM TBLSATFATHAREKET WHERE STOKID < 0 OR BIRIMID < 0",
          "SELECT COUNT(*) FROM TBLCARIGIRIS WHERE CARIID < 0", "SELECT COUNT(*) FROM TBLZIYARET WHERE CARIID < 0",
          "SELECT COUNT(*) FROM TBLSAYIM WHERE STOKID < 0", "SELECT COUNT(*) FROM TBLLOG WHERE CARIID < 0"})
        EXPECT_EQ(count(QString::fromLatin1(sql)), 0) << sql;

    // Everything went and is marked sent.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE ENTEGRE = 1 AND CARIID = 5000")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIGIRIS WHERE ENTEGRE = 1 AND CARIID = 5000")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLZIYARET WHERE SENDSERVER = 1 AND CARIID = 5000")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLSAYIM WHERE ENTEGRE = 1 AND STOKID = 7000")), 1);
    // Looks for rows left unsent rather than counting sent ones, so it holds however many log rows
    // the save code wrote.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLLOG WHERE SENDSERVER = 0")), 0);

    // What the server received carries the server's keys only.
    const auto invoices = bed.office->faturas(1);
    // The argument 1 is the kind number of a sales invoice, the same number the SalesInvoice case
    // below expects.
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_EQ(invoices[0].header.CARIID, 5000);
    EXPECT_EQ(invoices[0].header.PERSONELID, 7);
    EXPECT_EQ(WideArrayToStr(invoices[0].header.BELGENO), QStringLiteral("AB0000001"));
    ASSERT_EQ(invoices[0].lines.size(), 2u);
    EXPECT_EQ(invoices[0].lines[0].STOKID, 7000);
    EXPECT_EQ(invoices[0].lines[0].BIRIMID, 9000);
    EXPECT_EQ(invoices[0].lines[0].KDV, 18);
    EXPECT_EQ(ShortWideArrayToStr(invoices[0].lines[0].BIRIMADI), QStringLiteral("Adet"));
    // The second line kept its known stock key 20, so only the new card's key was replaced.
    EXPECT_EQ(invoices[0].lines[1].STOKID, 20);
    const auto collections = bed.office->collections();
    ASSERT_EQ(collections.size(), 1u);
    EXPECT_EQ(collections[0].header.CARIID, 5000);
    // The one collection holds two items, and one of them is the cheque of 150.75 checked below.
    EXPECT_EQ(collections[0].header.HAREKETSAYISI, 2);
    ASSERT_EQ(collections[0].cekler.size(), 1u);
    EXPECT_DOUBLE_EQ(collections[0].cekler[0].TUTARI, 150.75);
    const auto visits = bed.office->uploads(QStringLiteral("ReadZiyaret"));
    ASSERT_EQ(visits.size(), 1u);
    // The upload is kept as a raw stream, so the record at position 0 is read back with the type
    // its method carries.
    EXPECT_EQ(recordAt<TZiyaretRecord>(visits[0].stream, 0).CARIID, 5000);
    const auto counts = bed.office->uploads(QStringLiteral("ReadSayim"));
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0].name, QStringLiteral("Raf"));
    EXPECT_EQ(recordAt<TSayimRecord>(counts[0].stream, 0).STOKID, 7000);
    // The barcode is still the one the card had on the device, although the unit's key has changed
    // from -1 to 9000.
    EXPECT_EQ(WideArrayToStr(recordAt<TSayimRecord>(counts[0].stream, 0).BARKOD), QStringLiteral("8691"));
    for (const auto& log : bed.office->uploads(QStringLiteral("ReadLOG")))
        EXPECT_EQ(recordAt<TLogRecord>(log.stream, 0).CARIID, 5000);

    // A second pass has nothing left to send.
    const std::size_t before = bed.office->acceptedCount();
    // Card creation is counted apart from accepted uploads, so that a card created twice would
    // show as well as a document sent twice.
    const int newCards =
        bed.office->callCount(QStringLiteral("readYeniCari")) + bed.office->callCount(QStringLiteral("readYeniStok"));
    // The same sender is used again: with every row marked sent and no negative key left, the pass
    // must find no work.
    runPass(*sender);
    EXPECT_EQ(bed.office->acceptedCount(), before);
    EXPECT_EQ(bed.office->callCount(QStringLiteral("readYeniCari"))
                  + bed.office->callCount(QStringLiteral("readYeniStok")),
              newCards);
}

// A refusal concerns one document only. The call must go on to the next one, leave the refused row
// unsent, and report it both on the status line and in the kept error text.
TEST_F(TVLSenderTest, ARefusedDocumentStaysUnsentWithItsErrorShownAndKept)
{
    device.addCustomer(10, QStringLiteral("Market"));
    device.addStock(20, QStringLiteral("S20"), {21});
    device.fatura(TFaturaType::ftSatis, 10, {{20, 21, 1, 10}});
    device.fatura(TFaturaType::ftSatis, 10, {{20, 21, 2, 10}});
    // Refusals are set by document number; this is the number the first invoice gets from the
    // device.
    bed.office->refuse.insert(QStringLiteral("AB0000001"));
    auto sender = bed.makeSender();
    bed.onClient([&] { sender->SendFatura(TFaturaType::ftSatis); });

    EXPECT_EQ(count(QStringLiteral("SELECT ENTEGRE FROM TBLSATFATBASLIK WHERE BELGENO = 'AB0000001'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT ENTEGRE FROM TBLSATFATBASLIK WHERE BELGENO = 'AB0000002'")), 1);
    const QString kept = device.errorText();
    EXPECT_TRUE(kept.contains(QStringLiteral("Belge AB0000001 ERP tarafından reddedildi"))) << kept.toStdString();
    EXPECT_TRUE(kept.endsWith(QStringLiteral("\r\n")));
    // Exactly one line break, at the end, means that the refusal was written once and that the
    // accepted invoice added nothing.
    EXPECT_EQ(kept.count(QLatin1Char('\n')), 1);
    // The kept text ends in a line break that the status text does not have, so it is trimmed
    // before the comparison.
    EXPECT_TRUE(status.texts().contains(kept.trimmed())) << status.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(sender->takeFailureCount(), 1);

    // Once the back office takes it, the next call sends it.
    bed.office->refuse.clear();
    bed.onClient([&] { sender->SendFatura(TFaturaType::ftSatis); });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE ENTEGRE = 1")), 2);
    // One invoice from each call: AB0000002 from the first and AB0000001 from the second. The
    // refused attempt is not among the received ones.
    EXPECT_EQ(bed.office->faturas(1).size(), 2u);
}

// Covers the gap between the back office taking a document and the device hearing of it. A row may
// be marked only after the answer arrives, so a lost answer means sending again, never a row
// wrongly taken as sent.
TEST_F(TVLSenderTest, AServerGoneHalfWayThroughAPassMarksNothingTheDeviceDidNotHearAccepted)
{
    device.addCustomer(10, QStringLiteral("Market"));
    device.addStock(20, QStringLiteral("S20"), {21});
    for (int i = 1; i <= 3; ++i)
        device.fatura(TFaturaType::ftSatis, 10, {{20, 21, double(i), 10}});
    // The device talks to the server through the proxy, so the connection can be cut while the
    // server itself keeps running.
    CuttableProxy proxy(bed.server.httpPort());
    device.useServer(proxy.port());
    auto sender = bed.makeSender();
    // Lets the first invoice through and holds the second at the back office, which fixes the
    // moment of the cut.
    bed.office->closeGate(QStringLiteral("ReadFatura"), 2);

    // Runs on a thread of its own instead of in onClient, because the main thread must come back
    // while the call is still in progress to cut the connection and open the gate.
    auto pass = std::async(std::launch::async, [&] { sender->SendFatura(TFaturaType::ftSatis); });
    bed.onClient([&] { bed.office->waitUntilAtGate(); });
    // The second invoice has reached the back office; then the device loses the server.
    proxy.cut();
    // The order is essential: opened only after the cut, the gate lets the back office finish the
    // second invoice while its answer can no longer reach the device.
    bed.office->openGate();
    // The main thread keeps handling events until the call has ended. Waiting in get() at this
    // point would stop the server and the proxy, and the call might never return.
    while (pass.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    try {
        // get() throws again here whatever SendFatura threw on the other thread.
        pass.get();
        ADD_FAILURE() << "the operation did not report the lost server";
    } catch (const RemoteError& e) {
        // A lost connection must not be reported as an answer from the server, which is what
        // ServerError would say.
        EXPECT_NE(e.kind(), RemoteError::Kind::ServerError);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE ENTEGRE = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT ENTEGRE FROM TBLSATFATBASLIK WHERE BELGENO = 'AB0000001'")), 1);
    EXPECT_FALSE(device.errorText().isEmpty());

    // Back again: what the device did not hear accepted goes once more.
    proxy.restore();
    // Works only after restore(), as the device still has the proxy's port as its server.
    bed.onClient([&] { sender->SendFatura(TFaturaType::ftSatis); });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE ENTEGRE = 1")), 3);
    // Three invoices but four arrivals: the first once, the second twice (its first answer was
    // lost) and the third once. The back office has to expect such repeats.
    EXPECT_EQ(bed.office->faturas(1).size(), 4u);
}

// The card is sent with its main unit only, so the server can give a key for that unit and not for
// the other. An unresolved second unit must not make the card look new again.
TEST_F(TVLSenderTest, ANewStockCardIsCreatedOnceWhateverItsUnits)
{
    device.addCustomer(10, QStringLiteral("Market"));
    // The first unit in the list, -5, is the main one and is stored as Adet; -6 is stored as Koli.
    device.addStock(-5, QStringLiteral("YENI5"), {-5, -6});
    device.fatura(TFaturaType::ftSatis, 10, {{-5, -5, 1, 10}});
    device.fatura(TFaturaType::ftSatis, 10, {{-5, -6, 1, 120}});
    auto sender = bed.makeSender();
    // The second call matters: -6 is still negative by then, and the card must not be created
    // again because of it.
    bed.onClient([&] {
        sender->SendFatura(TFaturaType::ftSatis);
        sender->SendFatura(TFaturaType::ftSatis);
    });

    EXPECT_EQ(bed.office->callCount(QStringLiteral("readYeniStok")), 1);
    ASSERT_EQ(bed.office->newStockCards.size(), 1u);
    const TYeniStokRecord& card = bed.office->newStockCards[0];
    // The unit name and the barcode are those of the main unit.
    EXPECT_EQ(ShortWideArrayToStr(card.BIRIMADI), QStringLiteral("Adet"));
    EXPECT_EQ(ShortWideArrayToStr(card.BARKOD), QStringLiteral("8695"));
    EXPECT_EQ(ShortWideArrayToStr(card.GRUPADI), QStringLiteral("Grup"));
    EXPECT_EQ(ShortWideArrayToStr(card.ALTGRUPADI), QStringLiteral("Alt grup"));
    EXPECT_DOUBLE_EQ(card.SATISFIYATI1, 12.5);
    EXPECT_EQ(card.KDV, 18);
    EXPECT_EQ(card.KDVDAHIL, 1);
    // The main unit took the server's unit; the other unit, unknown to the
    // server, keeps its device key, so its document waits.
    EXPECT_EQ(count(QStringLiteral("SELECT KARTNO FROM TBLBIRIMLEREX WHERE BIRIMADI = 'Adet'")), 9000);
    EXPECT_EQ(count(QStringLiteral("SELECT KARTNO FROM TBLBIRIMLEREX WHERE BIRIMADI = 'Koli'")), -6);
    // The second unit still moved to the card's new key 7000, so it stays attached to its card
    // although its own key is unchanged.
    EXPECT_EQ(count(QStringLiteral("SELECT STOKID FROM TBLBIRIMLEREX WHERE BIRIMADI = 'Koli'")), 7000);
    EXPECT_EQ(count(QStringLiteral("SELECT ENTEGRE FROM TBLSATFATBASLIK WHERE BELGENO = 'AB0000001'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT ENTEGRE FROM TBLSATFATBASLIK WHERE BELGENO = 'AB0000002'")), 0);
    // The waiting document is reported by the stock code, which tells the user which card holds it
    // up.
    EXPECT_TRUE(device.errorText().contains(QStringLiteral("YENI5"))) << device.errorText().toStdString();
}

// The second invoice is for the known customer 10 and has no link to the refused card, yet it is
// held too: if a new card fails, no trade document goes out in that call.
TEST_F(TVLSenderTest, ARefusedNewCustomerHoldsTheTradeDocumentsOfThatCall)
{
    device.addCustomer(-1, QStringLiteral("Yeni"));
    device.addCustomer(10, QStringLiteral("Market"));
    device.addStock(20, QStringLiteral("S20"), {21});
    device.fatura(TFaturaType::ftSatis, -1, {{20, 21, 1, 10}});
    device.fatura(TFaturaType::ftSatis, 10, {{20, 21, 1, 11}});
    bed.office->refuseNewCards = true;
    auto sender = bed.makeSender();
    bed.onClient([&] { sender->SendFatura(TFaturaType::ftSatis); });
    EXPECT_EQ(bed.office->callCount(QStringLiteral("ReadFatura")), 0);
    // The card keeps its device key -1, so its invoice still finds it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLCARI WHERE KARTNO = -1")), 1);
    EXPECT_TRUE(device.errorText().contains(QStringLiteral("için anahtar vermedi")))
        << device.errorText().toStdString();
}

TEST_F(TVLSenderTest, DocumentsWithoutLinesAndCollectionsWithoutItemsAreNeverSentAndReportedOnce)
{
    device.addCustomer(10, QStringLiteral("Market"));
    // Inserted directly, as a header with no line rows. The keys 40 and 41 are given so that the
    // reports can be recognised below.
    device.home.insert(QStringLiteral("TBLSATFATBASLIK"),
                       {{QStringLiteral("KARTNO"), 40},
                        {QStringLiteral("CARIID"), 10},
                        {QStringLiteral("BELGENO"), QStringLiteral("BOS1")},
                        {QStringLiteral("ENTEGRE"), 0}});
    device.home.insert(QStringLiteral("TBLCARIGIRIS"),
                       {{QStringLiteral("KARTNO"), 41},
                        {QStringLiteral("CARIID"), 10},
                        {QStringLiteral("BELGENO"), QStringLiteral("BOS2")},
                        {QStringLiteral("ENTEGRE"), 0}});
    auto sender = bed.makeSender();
    bed.onClient([&] {
        // Two rounds with the same sender: each empty document is met twice but may be reported
        // only once.
        for (int i = 0; i < 2; ++i) {
            sender->SendFatura(TFaturaType::ftSatis);
            sender->SendCariGiris();
        }
    });
    EXPECT_EQ(bed.office->callCount(QStringLiteral("ReadFatura")), 0);
    EXPECT_EQ(bed.office->callCount(QStringLiteral("ReadCariIslem")), 0);
    // The rows stay unsent; skipping a document does not mark it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE ENTEGRE = 0")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIGIRIS WHERE ENTEGRE = 0")), 1);
    const QStringList reports = status.texts().filter(QStringLiteral("satırsız olduğu için gönderilmedi"));
    // Two reports, not four, for two documents over two rounds. The ASSERT guards the indexing
    // that follows.
    ASSERT_EQ(reports.size(), 2) << status.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(reports[0].startsWith(QStringLiteral("TBLSATFATBASLIK 40")));
    EXPECT_TRUE(reports[1].startsWith(QStringLiteral("TBLCARIGIRIS 41")));
}

// --- Every kind to its method -------------------------------------------------------------

struct KindCase {
    // Also becomes the last part of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    // Puts exactly one document of the kind on the device; the test expects one upload from it.
    std::function<void(UploadDevice&)> write;
    std::function<void(TVLSender&)> send;
    const char* method;
    // The kind number the upload must carry. Trade documents differ by it, since they share one
    // method; the kinds with a method of their own expect 0.
    int tip;
    // Must give 0 before sending and 1 after it.
    std::string sentCheck; // counts the rows marked sent
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name in
// messages; without it the struct would appear as raw bytes.
void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.name;
}

class EveryKind : public TVLSenderTest, public ::testing::WithParamInterface<KindCase> {};

// Each case starts from the same known customer 10 and stock card 20, so no card has to be created
// and the only upload looked for is the document's own.
TEST_P(EveryKind, GoesToItsMethodAndIsMarkedSentOnlyAfterwards)
{
    const KindCase& c = GetParam();
    device.addCustomer(10, QStringLiteral("Market"));
    device.addStock(20, QStringLiteral("S20"), {21});
    c.write(device);
    // Shows that the mark found at the end was set by sending and not by the save code.
    EXPECT_EQ(count(QString::fromStdString(c.sentCheck)), 0);
    auto sender = bed.makeSender();
    bed.onClient([&] { c.send(*sender); });
    const auto received = bed.office->uploads(QString::fromLatin1(c.method));
    // Prints all calls the back office got, so a document sent to the wrong method can be seen at
    // once.
    ASSERT_EQ(received.size(), 1u) << bed.office->callLog.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(received[0].tip, c.tip);
    EXPECT_EQ(count(QString::fromStdString(c.sentCheck)), 1);
}

// Builds the case for one trade kind. The expected number is passed in apart from the enum value,
// so a wrong mapping between them is caught. The table name comes from the kind's stem, as in
// TBLSATFATBASLIK for ftSatis. The lambdas copy the kind because they run long after this function
// has returned.
KindCase tradeCase(const char* name, TFaturaType kind, int tip)
{
    return {name,
            [kind](UploadDevice& d) {
                d.fatura(kind, 10, {{20, 21, 1, 10}});
            },
            [kind](TVLSender& s) { s.SendFatura(kind); },
            "ReadFatura",
            tip,
            QStringLiteral("SELECT COUNT(*) FROM TBL%1BASLIK WHERE ENTEGRE = 1").arg(faturaStem(kind)).toStdString()};
}

// Delivery goes out as a sales invoice, so it expects ReadFatura with 1. It writes two rows of
// order 77 and both get marked, so its check counts distinct orders to arrive at 1. The Transfer
// case also shows that its customer key -1 is not taken for a new customer waiting for a server
// key.
INSTANTIATE_TEST_SUITE_P(
    Uploads, EveryKind,
    ::testing::Values(
        tradeCase("SalesInvoice", TFaturaType::ftSatis, 1), tradeCase("PurchaseInvoice", TFaturaType::ftAlis, 0),
        tradeCase("SalesReturn", TFaturaType::ftSatisIade, 3), tradeCase("PurchaseReturn", TFaturaType::ftAlisIade, 2),
        tradeCase("SalesWaybill", TFaturaType::ftSatisIrsaliye, 5),
        tradeCase("PurchaseWaybill", TFaturaType::ftAlisIrsaliye, 4),
        tradeCase("OrderReceived", TFaturaType::ftAlinanSiparis, 6),
        tradeCase("OrderGiven", TFaturaType::ftVerilenSiparis, 7), tradeCase("StockIssue", TFaturaType::ftStokCikis, 8),
        KindCase{"Transfer",
                 [](UploadDevice& d) {
                     // A transfer has no customer: the device writes -1.
                     d.home.insert(QStringLiteral("TBLDEPOHAREKETBASLIK"),
                                   {{QStringLiteral("KARTNO"), 1},
                                    {QStringLiteral("CARIID"), -1},
                                    {QStringLiteral("DEPOID"), 2},
                                    {QStringLiteral("GIRDEPOID"), 3},
                                    {QStringLiteral("ENTEGRE"), 0}});
                     // FATURAID 1 ties this line to the header's KARTNO 1; a header without lines
                     // might not be sent.
                     d.home.insert(QStringLiteral("TBLDEPOHAREKETHAREKET"),
                                   {{QStringLiteral("FATURAID"), 1},
                                    {QStringLiteral("STOKID"), 20},
                                    {QStringLiteral("BIRIMID"), 21},
                                    {QStringLiteral("MIKTARI"), 3}});
                 },
                 [](TVLSender& s) { s.SendDepoHareket(); }, "ReadDepoHareket", 0,
                 "SELECT COUNT(*) FROM TBLDEPOHAREKETBASLIK WHERE ENTEGRE = 1"},
        KindCase{"Collection", [](UploadDevice& d) { d.tahsilat(10, 25); }, [](TVLSender& s) { s.SendCariGiris(); },
                 "ReadCariIslem", 0, "SELECT COUNT(*) FROM TBLCARIGIRIS WHERE ENTEGRE = 1"},
        KindCase{"Request",
                 [](UploadDevice& d) {
                     d.home.insert(QStringLiteral("TBLTALEPBASLIK"),
                                   {{QStringLiteral("TARIH"), QStringLiteral("2024-05-02")},
                                    {QStringLiteral("PLASIYER"), 7},
                                    {QStringLiteral("SENDSERVER"), 0}});
                     // The header above is written without a key, so BASLIKID 1 relies on it being
                     // the first row of its table.
                     d.home.insert(QStringLiteral("TBLTALEPDETAY"),
                                   {{QStringLiteral("BASLIKID"), 1},
                                    {QStringLiteral("STOKID"), 20},
                                    {QStringLiteral("BIRIMID"), 21},
                                    {QStringLiteral("MIKTAR"), 6}});
                 },
                 [](TVLSender& s) { s.SendTalep(); }, "ReadTalep", 0,
                 "SELECT COUNT(*) FROM TBLTALEPBASLIK WHERE SENDSERVER = 1"},
        KindCase{"Gps",
                 [](UploadDevice& d) {
                     // SENDSERVER is not given, and the row must still be picked up as unsent. The
                     // same holds for the special order.
                     d.home.insert(QStringLiteral("TBLGPSDATA"),
                                   {{QStringLiteral("TARIH"), QStringLiteral("2024-05-02 10:00")},
                                    {QStringLiteral("PLASIYER"), 7},
                                    {QStringLiteral("CARIID"), 10},
                                    {QStringLiteral("LONGITUDE"), 27.14},
                                    {QStringLiteral("LATITUDE"), 38.42}});
                 },
                 [](TVLSender& s) { s.sendGPSData(); }, "ReadGPSData", 0,
                 "SELECT COUNT(*) FROM TBLGPSDATA WHERE SENDSERVER = 1"},
        KindCase{"KilometreLog", [](UploadDevice& d) { d.dm().saveLog(0, 999, 7, -999999, 1234.5, 0, 0, 0); },
                 [](TVLSender& s) { s.sendLOGData(); }, "ReadLOG", 0,
                 "SELECT COUNT(*) FROM TBLLOG WHERE SENDSERVER = 1"},
        KindCase{"Delivery", addDelivery, [](TVLSender& s) { s.SendSevkiyat(); }, "ReadFatura", 1,
                 "SELECT COUNT(DISTINCT SIPARISID) FROM TBLSIPARISSEVK WHERE SENDSERVER = 1"},
        KindCase{"SpecialOrder",
                 [](UploadDevice& d) {
                     d.home.insert(
                         QStringLiteral("TBLMENDILSIPARIS"),
                         {{QStringLiteral("FIRMAADI"), QStringLiteral("Lokanta")}, {QStringLiteral("TUZ"), 5}});
                 },
                 [](TVLSender& s) { s.SendMendilSiparis(); }, "ReadMendilSiparis", 0,
                 "SELECT COUNT(*) FROM TBLMENDILSIPARIS WHERE SENDSERVER = 1"}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST_F(TVLSenderTest, RecordsCarryWhatTheirKindSends)
{
    device.addCustomer(10, QStringLiteral("Market"));
    device.addStock(20, QStringLiteral("S20"), {21});
    device.fatura(TFaturaType::ftSatis, 10, {{20, 21, 1, 10}});
    device.fatura(TFaturaType::ftAlis, 10, {{20, 21, 1, 10}});
    // No WHERE is needed, since each table holds a single invoice here. ISTIYOR is set on the
    // purchase as well, so its absence from the purchase record is a real result and not just an
    // empty column.
    device.home.dm().ExecQ(QStringLiteral("UPDATE TBLSATFATBASLIK SET SUBEID = 4, ISTIYOR = 1"), false);
    device.home.dm().ExecQ(QStringLiteral("UPDATE TBLALFATBASLIK SET ISTIYOR = 1"), false);
    addDelivery(device);
    for (const char* name : {"Raf", "Depo"}) {
        device.home.insert(QStringLiteral("TBLSAYIM"),
                           {{QStringLiteral("SAYIMADI"), QString::fromLatin1(name)},
                            {QStringLiteral("STOKID"), 20},
                            {QStringLiteral("BIRIMID"), 21},
                            {QStringLiteral("MIKTAR"), 4},
                            {QStringLiteral("ENTEGRE"), 0}});
    }
    device.home.insert(QStringLiteral("TBLMENDILSIPARIS"), {{QStringLiteral("FIRMAADI"), QStringLiteral("Lokanta")}});
    auto sender = bed.makeSender();
    bed.onClient([&] {
        // The sales invoice goes before the delivery, and both arrive as kind 1; the checks below
        // rely on finding them at positions 0 and 1.
        sender->SendFatura(TFaturaType::ftSatis);
        sender->SendFatura(TFaturaType::ftAlis);
        sender->SendSevkiyat();
        sender->SendSayim();
        sender->SendMendilSiparis();
    });

    // The branch and the "wants" flag go with sales only.
    EXPECT_EQ(bed.office->faturas(1).at(0).header.SUBEID, 4);
    EXPECT_EQ(bed.office->faturas(1).at(0).header.ISTIYOR, 1);
    EXPECT_EQ(bed.office->faturas(0).at(0).header.SUBEID, 0);
    EXPECT_EQ(bed.office->faturas(0).at(0).header.ISTIYOR, 0);
    // Two delivery rows of the same order line go as one line.
    const auto invoices = bed.office->faturas(1);
    ASSERT_EQ(invoices.size(), 2u);
    const FaturaStream& delivery = invoices[1];
    EXPECT_EQ(delivery.header.SIPARISID, 77);
    EXPECT_EQ(delivery.header.CARIID, 10);
    EXPECT_EQ(delivery.header.DEPOID, 2);
    // 2 and 3 make 5 units at 10, which is 50; 18 % VAT on that is 9, so the total is 59. In the
    // header KDV is this amount, while in a line it is the rate.
    EXPECT_DOUBLE_EQ(delivery.header.TUTARI, 59);
    EXPECT_DOUBLE_EQ(delivery.header.KDV, 9);
    ASSERT_EQ(delivery.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(delivery.lines[0].MIKTARI, 5);
    EXPECT_EQ(delivery.lines[0].SATIRID, 5);
    // Two counts, two calls, each under its name.
    const auto counts = bed.office->uploads(QStringLiteral("ReadSayim"));
    ASSERT_EQ(counts.size(), 2u);
    // Depo arrives first although Raf was written first, so the calls do not follow the order of
    // writing.
    EXPECT_EQ(counts[0].name, QStringLiteral("Depo"));
    EXPECT_EQ(counts[1].name, QStringLiteral("Raf"));
    // The special order carries the salesperson's name.
    const auto orders = bed.office->uploads(QStringLiteral("ReadMendilSiparis"));
    ASSERT_EQ(orders.size(), 1u);
    // The stored row holds only the firm's name, so the salesperson's name is filled in when the
    // record is built for sending.
    EXPECT_EQ(WideArrayToStr(recordAt<TMendilSiparisRecord>(orders[0].stream, 0).PLASIYERADI),
              QStringLiteral("Ali Veli"));
}

} // namespace
