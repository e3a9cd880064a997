// The whole download against the real REST server hosted in the test
// process, with the fixture adapter as the back office and a real client
// database: what lands in every table, the paging, a second download, the
// device's own data, and downloads that stop before the end.

#include "DownloadFixtures.h"
#include "DownloadTestServer.h"

#include "client/core/ClientTestSupport.h"
#include "client/core/db/Query.h"
#include "client/core/download/DownloadEngine.h"
#include "client/core/settings/ClientSettings.h"

#include "secrets/PasswordHash.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <limits>
#include <mutex>

namespace {

using vl::client::DownloadEngine;
using vl::client::Query;
using Outcome = DownloadEngine::Result::Outcome;
using namespace vl::test;

// Gives a test a client home, a server with its store and the fixture behind it. A test changes
// the fixture or the store, calls download(), and then looks at the returned events and at the
// client database. The home lasts for the whole test, so a second download() meets what the first
// one left.
class DownloadTest : public ::testing::Test {
protected:
    // The print designs, regions and protocols come from the server's own store rather than from
    // the fixture, so they are put in before a test starts.
    DownloadTest() { m_server.store(standardStore()); }

    struct Run {
        DownloadEngine::Result result;
        QStringList events; // "started Step text", "finished Step text", "status text", "overall text", "send text"
        bool has(const QString& event) const { return events.contains(event); }
    };

    // The download, cancelled once the server holds the request for `method`.
    Run downloadCancelledAtGate(const QString& method)
    {
        // The gate has to be closed before the download starts, or the request could pass before
        // anyone waits for it.
        m_fixture->closeGate(method);
        const Run run = download([&](DownloadEngine& engine) {
            // The loop ends only when a request waits at the gate, so `method` has to be one that
            // this download really reaches. Events are handled between the looks so that work
            // belonging to this thread can go on.
            while (true) {
                {
                    // The guard lives in the inner block, so the lock is free again before events
                    // are handled.
                    std::lock_guard guard(m_fixture->lock);
                    if (m_fixture->waitingAtGate)
                        break;
                }
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            }
            engine.cancel();
        });
        // download() returns after run() has ended, so the cancelled run has to finish while its
        // request is still held. Opening the gate afterwards lets that request go.
        m_fixture->openGate();
        return run;
    }

    // Runs one download and notes its signals in the order they arrive. Without `whileRunning` the
    // run goes through the server's onClient(). With it, run() works on a thread of its own while
    // the test's thread calls `whileRunning` with the engine, for instance to cancel it, and then
    // handles events until the run is over.
    Run download(const std::function<void(DownloadEngine&)>& whileRunning = {})
    {
        DownloadEngine engine(m_home.dm(), m_server.downloadOptions());
        Run run;
        // The lambdas below are connected without a receiver object, so they run in whichever
        // thread emits the signal. The lock keeps their appends to the list apart.
        std::mutex lock;
        const auto note = [&](const QString& e) {
            std::lock_guard guard(lock);
            run.events.append(e);
        };
        QObject::connect(&engine, &DownloadEngine::stepStarted, [&](DownloadEngine::Step s, const QString& t) {
            note(QStringLiteral("started %1 %2").arg(DownloadEngine::stepName(s), t));
        });
        QObject::connect(&engine, &DownloadEngine::stepFinished, [&](DownloadEngine::Step s, const QString& t) {
            note(QStringLiteral("finished %1 %2").arg(DownloadEngine::stepName(s), t));
        });
        QObject::connect(&engine, &DownloadEngine::statusText,
                         [&](const QString& t) { note(QStringLiteral("status ") + t); });
        // Only the label is noted; the progress number itself is dropped.
        QObject::connect(&engine, &DownloadEngine::overallProgress,
                         [&](const QString& t, double) { note(QStringLiteral("overall ") + t); });
        QObject::connect(&engine, &DownloadEngine::sendStatus,
                         [&](const QString& t) { note(QStringLiteral("send ") + t); });
        if (whileRunning) {
            auto running = std::async(std::launch::async, [&] { return engine.run(); });
            whileRunning(engine);
            // A wait of zero merely asks whether the run is done. Calling get() straight away
            // would block this thread and leave its events unhandled.
            while (running.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            // get() also rethrows an exception that left run(), so it surfaces in the test.
            run.result = running.get();
        } else {
            run.result = m_server.onClient([&] { return engine.run(); });
        }
        return run;
    }

    qint64 count(const QString& table) { return m_home.count(QStringLiteral("SELECT COUNT(*) FROM ") + table); }
    QVariant value(const QString& sql) { return m_home.dm().GetDBValue(sql, QVariant()); }
    QString setting(const QString& key)
    {
        vl::client::ClientSettings s(m_home.dm().settingsPath());
        s.load();
        return s.ReadSetting(key, QStringLiteral("<none>"));
    }

    // Documents and collections of the device: sent yesterday, sent today,
    // unsent from last week; stock counts sent and unsent.
    void deviceData()
    {
        // Makes a document with one line, tied together by FATURAID = KARTNO. The unit follows the
        // fixture's numbering, stock card plus 100: card 107 has unit 207.
        auto doc = [&](int kartno, int entegre, const char* tarih, int stok, double miktar) {
            m_home.insert(QStringLiteral("TBLSATFATBASLIK"),
                          {{"KARTNO", kartno}, {"ENTEGRE", entegre}, {"TARIH", tarih}, {"DEPOID", 1}, {"CARIID", 11}});
            m_home.insert(QStringLiteral("TBLSATFATHAREKET"),
                          {{"FATURAID", kartno}, {"STOKID", stok}, {"BIRIMID", stok + 100}, {"MIKTARI", miktar}});
        };
        // Measured against m_clock, 15 May 2024 10:00, this is yesterday, the next document is
        // from this morning and the third is a week old. The second argument, ENTEGRE, tells sent
        // (1) from unsent (0).
        doc(1, 1, "2024-05-14 09:00", 107, 1);
        doc(2, 1, "2024-05-15 08:00", 107, 1);
        doc(3, 0, "2024-05-08 16:45", 101, 3); // takes 3 of stock card 101 out of warehouse 1
        m_home.insert(QStringLiteral("TBLSAYIM"), {{"SAYIMADI", "sent"}, {"ENTEGRE", 1}});
        m_home.insert(QStringLiteral("TBLSAYIM"), {{"SAYIMADI", "open"}, {"ENTEGRE", 0}});
        m_home.insert(QStringLiteral("TBLCARIGIRIS"), {{"KARTNO", 1}, {"ENTEGRE", 1}, {"TARIH", "2024-05-14 10:00"}});
        // A cheque row points to its collection through BASLIKID, so it has to go or stay together
        // with that collection.
        m_home.insert(QStringLiteral("TBLCEKGIRIS"), {{"BASLIKID", 1}});
        m_home.insert(QStringLiteral("TBLCARIGIRIS"), {{"KARTNO", 2}, {"ENTEGRE", 0}, {"TARIH", "2024-05-01 10:00"}});
        m_home.insert(QStringLiteral("TBLCEKGIRIS"), {{"BASLIKID", 2}});
    }

    // A set time makes the line between today and earlier days the same on every run; the dates in
    // deviceData() are chosen around it.
    ClockAt m_clock{QDateTime(QDate(2024, 5, 15), QTime(10, 0), Qt::UTC)};
    ClientHome m_home;
    std::shared_ptr<DownloadFixture> m_fixture = standardFixture();
    // Built from m_fixture, so it has to be declared after it. Both share the same object, which
    // is how a test can change the data while the server is up.
    DownloadTestServer m_server{m_fixture};
};

// A first download into a new client home: row counts, then single values, then settings, then the
// events.
TEST_F(DownloadTest, EveryTableHoldsWhatTheServerSent)
{
    const Run run = download();
    ASSERT_EQ(run.result.outcome, Outcome::Completed) << run.result.message().toStdString();
    EXPECT_EQ(run.result.message(), QStringLiteral("Veri Güncelleme 0 sn. de Tamamlandı."));

    // The rows of TBLPRINTER and of the TBLBOLGELER and TBLPROTOKOL tables come from
    // standardStore(), the others from standardFixture(). The two label templates share the one
    // row of TBLBARKODPRINT.
    const struct {
        const char* table;
        qint64 rows;
    } counts[] = {
        {"TBLDOVIZLER", 2},      {"TBLSTOKLAR", 7},      {"TBLBIRIMLEREX", 8},       {"TBLBIRIMMUADILKOD", 2},
        {"TBLCARI", 5},          {"TBLCARISUBELER", 2},  {"TBLDEPOLAR", 2},          {"TBLPERSONEL", 2},
        {"TBLBAYRAKKODLARI", 2}, {"TBLPRINTER", 3},      {"TBLBANKALAR", 1},         {"TBLKASALAR", 2},
        {"TBLKARTANLASMA", 2},   {"TBLBOLGELER", 3},     {"TBLBOLGELERDETAY", 4},    {"TBLPROTOKOLBASLIK", 3},
        {"TBLPROTOKOLCARI", 2},  {"TBLPROTOKOLSTOK", 2}, {"TBLPROTOKOLKAMPANYA", 1}, {"TBLDEPOENVANTER", 3},
        {"TBLURUNKISITLAMA", 1}, {"TBLBARKODPRINT", 1},  {"TBLBEKLEYENSIPARIS", 2},  {"TBLBORCVADESI", 2},
    };
    for (const auto& c : counts)
        EXPECT_EQ(count(QString::fromLatin1(c.table)), c.rows) << c.table;

    // Several values differ from what the fixture holds, and that is the point of them. Amounts
    // are rounded to two decimals: 9.876 gives 9.88, 12.345 gives 12.35 and 150.555 gives 150.56.
    // The due date loses its time of day, and the label loses its line feeds and its last line
    // end. The picture of card 106 is 2000 zero bytes plus 3, so a length of 2003 shows that it
    // was not cut at the first zero. Of three picture keys one is empty, which leaves two
    // pictures.
    const struct {
        const char* sql;
        QVariant expected;
    } values[] = {
        {"SELECT ALISKUR FROM TBLDOVIZLER WHERE EXTERNALID = 1", 32.25},
        {"SELECT SATISKUR FROM TBLDOVIZLER WHERE EXTERNALID = 2", 35.0},
        {"SELECT MALIYET FROM TBLSTOKLAR WHERE KARTNO = 103", 3.75},
        {"SELECT GRUPADI FROM TBLSTOKLAR WHERE KARTNO = 103", QStringLiteral("Alt Grup 3")},
        {"SELECT KAYITTARIHI FROM TBLSTOKLAR WHERE KARTNO = 107", QStringLiteral("2024-01-02 10:30:00")},
        {"SELECT CARPAN FROM TBLBIRIMLEREX WHERE KARTNO = 208", 12.0},
        {"SELECT FIRMAADI FROM TBLCARI WHERE KARTNO = 14", QStringLiteral("Çağrı Gıda 4")},
        {"SELECT SATISISKONTO FROM TBLCARI WHERE KARTNO = 15", QStringLiteral("5+3")},
        {"SELECT EXTERNALID FROM TBLCARISUBELER WHERE SUBEADI = 'Şube 2'", 902},
        {"SELECT ACIKLAMA FROM TBLDEPOLAR WHERE KARTNO = 2", QStringLiteral("Araç")},
        {"SELECT ARACKAPASITE FROM TBLPERSONEL WHERE KARTNO = 5", 1200.5},
        {"SELECT TAHSILATNO FROM TBLPERSONEL WHERE KARTNO = 6", 77},
        {"SELECT PRNDATA FROM TBLPRINTER ORDER BY ID LIMIT 1 OFFSET 1", QStringLiteral("DETAY")},
        {"SELECT IBANNO FROM TBLBANKALAR", QStringLiteral("TR00 0001")},
        {"SELECT ANLASMAADI FROM TBLKARTANLASMA WHERE KARTNO = 1", QStringLiteral("Peşin")},
        {"SELECT B.PERSONEL FROM TBLBOLGELERDETAY D JOIN TBLBOLGELER B ON B.ID = D.BOLGEID WHERE D.CARIID = 14", 7},
        {"SELECT SIRANO FROM TBLBOLGELERDETAY WHERE CARIID = 12", 2.0},
        {"SELECT B.KDVDAHIL FROM TBLPROTOKOLKAMPANYA K JOIN TBLPROTOKOLBASLIK B ON B.ID = K.PROTOKOLID", 1},
        {"SELECT B.BASLAMA FROM TBLPROTOKOLSTOK S JOIN TBLPROTOKOLBASLIK B ON B.ID = S.PROTOKOLID WHERE S.FLDVALUE = "
         "'Ürün'",
         QStringLiteral("2024-02-01 00:00:00")},
        {"SELECT FIYAT FROM TBLPROTOKOLSTOK WHERE FLDVALUE = 'S-1'", 9.88},
        {"SELECT FLDVALUE FROM TBLPROTOKOLCARI C JOIN TBLPROTOKOLBASLIK B ON B.ID = C.PROTOKOLID WHERE B.BITIS LIKE "
         "'2024-05%'",
         QStringLiteral("İzmir")},
        {"SELECT ENVANTER FROM TBLDEPOENVANTER WHERE DEPOID = 2 AND STOKID = 101", 3.0},
        {"SELECT MAXIMUMMIKTAR FROM TBLURUNKISITLAMA", 4.0},
        {"SELECT EAN8 FROM TBLBARKODPRINT", QStringLiteral("^XA\r^FDEAN8^FS\r^XZ")},
        {"SELECT DIGER FROM TBLBARKODPRINT", QStringLiteral("GENEL Şş")},
        {"SELECT FIYAT FROM TBLBEKLEYENSIPARIS WHERE SATIRID = 1", 12.35},
        {"SELECT CARIID FROM TBLBEKLEYENSIPARIS WHERE SATIRID = 2", 12},
        {"SELECT TARIH FROM TBLBEKLEYENSIPARIS WHERE SATIRID = 2", QStringLiteral("2024-05-10 00:00:00")},
        {"SELECT VADE FROM TBLBORCVADESI WHERE CARIID = 12", QStringLiteral("2024-06-02")},
        {"SELECT BORC FROM TBLBORCVADESI WHERE CARIID = 11", 150.56},
        {"SELECT LENGTH(RESIM) FROM TBLSTOKLAR WHERE KARTNO = 106", 2003},
        {"SELECT RESIM FROM TBLSTOKLAR WHERE KARTNO = 102", QByteArray("PICTURE-102")},
        {"SELECT COUNT(*) FROM TBLSTOKLAR WHERE RESIM IS NOT NULL", 2},
    };
    for (const auto& v : values) {
        // The statements hold Turkish letters, as in 'Şube 2', so they have to be read as UTF-8 to
        // match the stored text.
        const QVariant got = value(QString::fromUtf8(v.sql));
        // The type of the expected value picks the comparison: doubles may differ by a few last
        // bits, integers are compared at 64 bits whatever width the database returns, and the rest
        // has to be equal as it stands.
        if (v.expected.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(Query::toDouble(got), v.expected.toDouble()) << v.sql;
        else if (v.expected.typeId() == QMetaType::Int)
            EXPECT_EQ(got.toLongLong(), v.expected.toLongLong()) << v.sql;
        else
            EXPECT_EQ(got, v.expected) << v.sql;
    }
    // The fixture has templates 1 and 3 only, which arrive as EAN8 and DIGER. A template that was
    // not sent stays NULL rather than becoming an empty text.
    EXPECT_TRUE(value(QStringLiteral("SELECT EAN13 FROM TBLBARKODPRINT")).isNull());
    // The signed-in user's region balance follows the new customers.
    EXPECT_DOUBLE_EQ(m_home.dm().activeUser().FBolgeBakiye, 1500);
    // Passwords come as the server's login hashes and are kept as they came.
    const QString hash =
        value(QStringLiteral("SELECT PASSWORD FROM TBLPERSONEL WHERE KULLANICIADI = 'ayse'")).toString();
    // The fixture hashed Sifre1, yet SIFRE1 is accepted, so the check does not depend on the case
    // of the letters.
    EXPECT_TRUE(vl::verifyLoginPassword(hash, QStringLiteral("SIFRE1")));

    // The options of the server and the server used, as the download had them.
    EXPECT_EQ(setting(QStringLiteral("SERVERIP")), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(setting(QStringLiteral("PORT")), QString::number(m_server.port()));
    EXPECT_EQ(setting(QStringLiteral("YENIKAYIT")), QStringLiteral("1"));
    // The fixture's commission is 2.456; it is saved rounded to two decimals.
    EXPECT_EQ(setting(QStringLiteral("KREDIKARTKOMISYONU")), QStringLiteral("2.46"));
    EXPECT_EQ(setting(QStringLiteral("BORCVADESI")), QStringLiteral("1"));
    EXPECT_EQ(setting(QStringLiteral("BORCVADEGUNU")), QStringLiteral("30"));
    EXPECT_EQ(setting(QStringLiteral("KREDIKARTTAHSILATFIYATDEGISTIR")), QStringLiteral("1"));
    EXPECT_EQ(setting(QStringLiteral("KREDIKARTTAHSILATFIYATGRUBU")), QStringLiteral("2"));
    EXPECT_EQ(setting(QStringLiteral("YERDOGRULAMA")), QStringLiteral("1"));
    // The fixture's logo has a CR LF between its two lines and nothing after the second. The saved
    // one ends both lines with a plain line feed.
    EXPECT_EQ(setting(QStringLiteral("LOGO")), QStringLiteral("^GFA,4,4,1,FF00\nFF00\n"));

    // Labels and progress as the screen shows them.
    for (const char* e :
         {"send TOPLAMKAYIT 35", "finished ReadStok 7 Stok", "status 7/7 Stok Okundu", "finished ReadBirim 8 Birim",
          "finished ReadCari 5 Cari Kart", "status 5/5 Cari Kart Okundu", "finished ReadPersonel 2 Personel",
          "status 2/2 Personel Okundu", "started ReadDizayn Dizaynlar Okunuyor", "status Dizaynlar Okunuyor",
          "finished ReadPictures 3 Resim", "finished ReadBolgeCariler 4 Bölge Carisi",
          "finished ReadProtokol 3 Adet Protokol", "started ReadEnvanter Depo Envanteleri Okunuyor",
          "finished readEtiketKod Etiket Yaz. Kodları Okundu", "finished readBekleyenSiparis 2 Sipariş Satırı",
          "finished ReadBorcVadesi 2 Borç Vadesi Okundu", "overall %0", "overall %100"})
        EXPECT_TRUE(run.has(QString::fromUtf8(e))) << e;
    // A step without a count says at its end that it has read.
    EXPECT_TRUE(run.has(QStringLiteral("finished ReadEnvanter Depo Envanteleri Okundu")));
}

// Follows the paging through the keys the server was asked for: -1 at first, then the last key of
// the page before.
TEST_F(DownloadTest, PagedKindsAreAskedPageAfterPageFromTheLastKey)
{
    const Run run = download();
    ASSERT_EQ(run.result.outcome, Outcome::Completed) << run.result.message().toStdString();
    const QStringList calls = m_fixture->takeCalls();
    // The pattern is tied to the start and to the opening bracket, so CreateCariStream does not
    // pick up CreateCariSubelerStream.
    const auto callsOf = [&](const QString& method) {
        return calls.filter(QRegularExpression(QStringLiteral("^%1\\(").arg(method)));
    };
    // Seven cards in pages of three: 101 to 103, 104 to 106, then 107 alone. The short page does
    // not end the step; one more request after 107 finds nothing, and that ends it.
    EXPECT_EQ(callsOf(QStringLiteral("CreateStokStream")),
              (QStringList{"CreateStokStream(-1)", "CreateStokStream(103)", "CreateStokStream(106)",
                           "CreateStokStream(107)"}));
    // Five customers make the pages 11 to 13 and 14 to 15, followed by the empty one after 15.
    EXPECT_EQ(callsOf(QStringLiteral("CreateCariStream")),
              (QStringList{"CreateCariStream(-1)", "CreateCariStream(13)", "CreateCariStream(15)"}));
    // Pictures come one to a page. Key 104 has no picture but still moves the paging on, so 106 is
    // reached.
    EXPECT_EQ(callsOf(QStringLiteral("CreatePictureStream")),
              (QStringList{"CreatePictureStream(-1)", "CreatePictureStream(102)", "CreatePictureStream(104)",
                           "CreatePictureStream(106)"}));
    // The steps in their fixed order: StartSend first, then one call per step or page.
    EXPECT_EQ(calls.first(), QStringLiteral("StartSend"));
    EXPECT_LT(calls.indexOf(QStringLiteral("CreateDovizStream")),
              calls.indexOf(QStringLiteral("CreateStokStream(-1)")));
    EXPECT_LT(calls.indexOf(QStringLiteral("CreateCariSubelerStream")),
              calls.indexOf(QStringLiteral("CreateDepoStream")));
    EXPECT_EQ(calls.last(), QStringLiteral("CreateBorcVadesiStream"));
}

// The first download runs over existing device data, the second over the first one's rows with a
// smaller server. This shows both what is cleaned up and what is replaced.
TEST_F(DownloadTest, ASecondDownloadReplacesTheFirstAndTheDevicesOwnDataStays)
{
    deviceData();
    ASSERT_EQ(download().result.outcome, Outcome::Completed);

    // Sent before today: gone with its lines and details. Today's and unsent: kept.
    EXPECT_EQ(m_home.count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE KARTNO = 1")), 0);
    EXPECT_EQ(m_home.count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATHAREKET WHERE FATURAID = 1")), 0);
    EXPECT_EQ(m_home.count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE KARTNO IN (2, 3)")), 2);
    // The lines of documents 2 and 3 are left, one for each.
    EXPECT_EQ(m_home.count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATHAREKET")), 2);
    // Joining the names checks two things at once: the unsent count is still there and the sent
    // one is gone.
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(SAYIMADI) FROM TBLSAYIM")).toString(), QStringLiteral("open"));
    EXPECT_EQ(m_home.count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIGIRIS")), 1);
    EXPECT_EQ(m_home.number(QStringLiteral("SELECT BASLIKID FROM TBLCEKGIRIS")), 2);
    // The unsent invoice takes 3 out, so 13 is stored and the device shows the 10 sent.
    EXPECT_DOUBLE_EQ(
        m_home.number(QStringLiteral("SELECT ENVANTER FROM TBLDEPOENVANTER WHERE DEPOID = 1 AND STOKID = 101")), 13);
    EXPECT_DOUBLE_EQ(
        m_home.number(QStringLiteral("SELECT SUM(GIREN - CIKAN) FROM STOKHAREKET WHERE DEPOID = 1 AND STOKID = 101")),
        10);

    {
        std::lock_guard guard(m_fixture->lock);
        m_fixture->cari.resize(2);
        setText(m_fixture->cari[0].FIRMAADI, QStringLiteral("Yeni Ünvan"));
        // Keeps the first four cards, 101 to 104.
        m_fixture->stok.erase(m_fixture->stok.begin() + 4, m_fixture->stok.end());
        // Key 102 is then the only one with picture bytes, since 104 is empty, so one card with a
        // picture is expected below.
        m_fixture->pictures.erase(106);
        m_fixture->muadil.clear(); // an empty answer keeps the alternative barcodes
        m_fixture->personel.pop_back();
        // The announced counts are worked out from the lists, so they have to be renewed after the
        // lists change.
        announce(*m_fixture);
    }
    // Region 1 has three of the four customer rows, which leaves the one of region 3. One of the
    // two protocol stock lines goes as well. The headers are not touched, so both header tables
    // still hold three rows.
    m_server.store({QStringLiteral("DELETE FROM TBLBOLGELERDETAY WHERE BOLGEID = 1"),
                    QStringLiteral("DELETE FROM TBLPROTOKOLSTOK WHERE PROTOKOLID = 1")});
    ASSERT_EQ(download().result.outcome, Outcome::Completed);

    EXPECT_EQ(count(QStringLiteral("TBLCARI")), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT FIRMAADI FROM TBLCARI WHERE KARTNO = 11")).toString(),
              QStringLiteral("Yeni Ünvan"));
    EXPECT_EQ(count(QStringLiteral("TBLSTOKLAR")), 4);
    EXPECT_EQ(m_home.count(QStringLiteral("SELECT COUNT(*) FROM TBLSTOKLAR WHERE RESIM IS NOT NULL")), 1);
    EXPECT_EQ(count(QStringLiteral("TBLBIRIMMUADILKOD")), 2);
    EXPECT_EQ(count(QStringLiteral("TBLPERSONEL")), 1);
    EXPECT_EQ(count(QStringLiteral("TBLBOLGELER")), 3);
    EXPECT_EQ(count(QStringLiteral("TBLBOLGELERDETAY")), 1);
    EXPECT_EQ(count(QStringLiteral("TBLPROTOKOLBASLIK")), 3);
    EXPECT_EQ(count(QStringLiteral("TBLPROTOKOLSTOK")), 1);
    EXPECT_EQ(count(QStringLiteral("TBLDEPOENVANTER")), 3);
    // Again 13 stored less the 3 of the unsent invoice. A second download that built on the first
    // one's corrected figure would end above 10.
    EXPECT_DOUBLE_EQ(
        m_home.number(QStringLiteral("SELECT SUM(GIREN - CIKAN) FROM STOKHAREKET WHERE DEPOID = 1 AND STOKID = 101")),
        10);
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(SAYIMADI) FROM TBLSAYIM")).toString(), QStringLiteral("open"));
}

// A first complete download sets the old state. The server then gets new names, one warehouse
// fewer and a changed option, so that each later check can tell old from new.
TEST_F(DownloadTest, AnInterruptedDownloadLeavesWholeStepsAndChangesNoSetting)
{
    ASSERT_EQ(download().result.outcome, Outcome::Completed);
    {
        std::lock_guard guard(m_fixture->lock);
        for (auto& r : m_fixture->stok)
            setText(r.CINSI, QStringLiteral("Yeni"));
        for (auto& r : m_fixture->cari)
            setText(r.FIRMAADI, QStringLiteral("Yeni"));
        m_fixture->depo.pop_back();
        announce(*m_fixture);
        // Comes after announce(), which resets the whole of sendData and sets this option to 1.
        m_fixture->sendData.FYeniKayit = 0;
        m_fixture->failingMethod = QStringLiteral("CreateCariStream");
        m_fixture->failFromKey = 13; // the second page of customers fails
    }
    const Run run = download();
    EXPECT_EQ(run.result.outcome, Outcome::Failed);
    EXPECT_EQ(run.result.step, QStringLiteral("Cari Kartlar Okunuyor"));
    // The text raised behind the server has to reach the client's result, not just the fact that a
    // step failed.
    EXPECT_TRUE(run.result.error.contains(QStringLiteral("the back office lost its connection")))
        << run.result.error.toStdString();
    EXPECT_FALSE(run.result.message().contains(QStringLiteral("Tamamlandı")));

    // Steps before: new. The stopped step and those after it: as they were.
    EXPECT_EQ(m_home.count(QStringLiteral("SELECT COUNT(*) FROM TBLSTOKLAR WHERE CINSI = 'Yeni'")), 7);
    EXPECT_EQ(count(QStringLiteral("TBLCARI")), 5);
    // The first page, customers 11 to 13, did arrive with new names. None of it may show, because
    // a step counts only as a whole.
    EXPECT_EQ(m_home.count(QStringLiteral("SELECT COUNT(*) FROM TBLCARI WHERE FIRMAADI = 'Yeni'")), 0);
    // The fixture has one warehouse left, so 2 means that the warehouse step changed nothing.
    EXPECT_EQ(count(QStringLiteral("TBLDEPOLAR")), 2);
    // The server now announces 0. The old 1 shows that the options are not saved when the download
    // stops early.
    EXPECT_EQ(setting(QStringLiteral("YENIKAYIT")), QStringLiteral("1"));
    // Nothing of the stopped step is left over on the connection.
    EXPECT_EQ(m_home.count(QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table'")), 0);
}

// Here the server answers properly and the client's own database refuses the rows.
TEST_F(DownloadTest, AWriteThatFailsStopsTheDownloadAtItsOwnStepAndLeavesTheStepsAfterIt)
{
    ASSERT_EQ(download().result.outcome, Outcome::Completed);
    {
        std::lock_guard guard(m_fixture->lock);
        for (auto& r : m_fixture->stok)
            setText(r.CINSI, QStringLiteral("Yeni"));
        // With one warehouse fewer on the server, a warehouse step that was stored after the
        // failure would show as a count of 1.
        m_fixture->depo.pop_back();
        announce(*m_fixture);
    }
    // The customers' rows are written while the steps after them are fetched.
    m_home.dm().ExecQ(QStringLiteral("CREATE TRIGGER FULL_DISK BEFORE INSERT ON TBLCARI "
                                     "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"),
                      false);
    const Run run = download();
    EXPECT_EQ(run.result.outcome, Outcome::Failed);
    // Later steps may already have been fetched when the insert fails, yet the result has to name
    // the step whose rows could not be written.
    EXPECT_EQ(run.result.step, QStringLiteral("Cari Kartlar Okunuyor"));
    EXPECT_TRUE(run.result.error.contains(QStringLiteral("the disk is full"))) << run.result.error.toStdString();
    EXPECT_EQ(m_home.count(QStringLiteral("SELECT COUNT(*) FROM TBLSTOKLAR WHERE CINSI = 'Yeni'")), 7);
    // The five old customers are still there, so whatever the step had removed before its insert
    // failed was put back.
    EXPECT_EQ(count(QStringLiteral("TBLCARI")), 5);
    EXPECT_EQ(count(QStringLiteral("TBLDEPOLAR")), 2);
}

// Despite the name, steps that finished before the cancel keep their rows; it is the step under
// way and the settings that are not stored.
TEST_F(DownloadTest, ACancelledDownloadStopsAndStoresNothing)
{
    const Run run = downloadCancelledAtGate(QStringLiteral("CreateKasalarStream"));
    EXPECT_EQ(run.result.outcome, Outcome::Cancelled);
    EXPECT_EQ(run.result.step, QStringLiteral("Kasalar Okunuyor"));
    // The bank step comes before the held one, so its row is already in place.
    EXPECT_EQ(count(QStringLiteral("TBLBANKALAR")), 1);
    EXPECT_EQ(count(QStringLiteral("TBLKASALAR")), 0);
    // No download has completed in this home, so the settings file was not even created.
    EXPECT_FALSE(QFile::exists(m_home.dm().settingsPath()));
}

// The gate holds the first page of customers. The cancel has to end the paging inside the step,
// leave the finished stock step alone and remove the step's temporary tables.
TEST_F(DownloadTest, ACancelWhileAPageIsUnderWayStopsThePagedStep)
{
    const Run run = downloadCancelledAtGate(QStringLiteral("CreateCariStream"));
    EXPECT_EQ(run.result.outcome, Outcome::Cancelled);
    EXPECT_EQ(run.result.step, QStringLiteral("Cari Kartlar Okunuyor"));
    EXPECT_EQ(count(QStringLiteral("TBLSTOKLAR")), 7);
    EXPECT_EQ(count(QStringLiteral("TBLCARI")), 0);
    EXPECT_EQ(m_home.count(QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table'")), 0);
}

// Without counts the client does not clean up its own data, so documents already sent stay as
// well.
TEST_F(DownloadTest, WithoutCountsNothingIsDeletedAndTheDebtStepIsSkipped)
{
    deviceData();
    m_fixture->sendCounts = false;
    const Run run = download();
    ASSERT_EQ(run.result.outcome, Outcome::Completed);
    // All three documents of deviceData() are left, including the one sent yesterday, which a
    // download with counts removes.
    EXPECT_EQ(m_home.count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK")), 3);
    EXPECT_EQ(count(QStringLiteral("TBLSAYIM")), 2);
    EXPECT_FALSE(m_fixture->takeCalls().contains(QStringLiteral("CreateBorcVadesiStream")));
    // The skipped step shows no label that would say it is still running.
    EXPECT_FALSE(run.events.join(QLatin1Char('\n')).contains(QStringLiteral("ReadBorcVadesi")));
    // The progress is shown once at its start and does not move after that, not even to %100 at
    // the end.
    EXPECT_EQ(run.events.filter(QRegularExpression(QStringLiteral("^overall "))),
              QStringList{QStringLiteral("overall %0")});
    EXPECT_EQ(count(QStringLiteral("TBLCARI")), 5);
}

// Counts from the server serve the labels and the progress; the rows that arrive do not depend on
// them.
TEST_F(DownloadTest, AbsurdCountsGiveTheNearestTotalAndTheDownloadStillCompletes)
{
    // Ten times 2147483647 is 21474836470, far outside 32 bits. The total has to stop at the
    // nearest limit, where a plain 32-bit sum would wrap round to some other number.
    const struct {
        qint32 each;
        const char* total;
    } cases[] = {
        {std::numeric_limits<qint32>::max(), "send TOPLAMKAYIT 2147483647"},
        {std::numeric_limits<qint32>::min(), "send TOPLAMKAYIT -2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        {
            std::lock_guard guard(m_fixture->lock);
            // The ten counts set here are 5, 7, 3, 8, 2, 2, 2, 1, 3 and 2 in the standard fixture.
            // Together they make the 35 that the first test expects as TOPLAMKAYIT.
            vl::records::TSendData& d = m_fixture->sendData;
            for (qint32* count : {&d.FCari, &d.FStok, &d.FPicture, &d.FBirim, &d.FPersonel, &d.FDepo, &d.FBayrak,
                                  &d.FBanka, &d.FDizayn, &d.FKasa})
                *count = c.each;
        }
        const Run run = download();
        EXPECT_EQ(run.result.outcome, Outcome::Completed) << run.result.error.toStdString();
        EXPECT_TRUE(run.has(QString::fromLatin1(c.total)));
        EXPECT_EQ(count(QStringLiteral("TBLCARI")), 5);
    }
}

// The client asks for pages until an empty one comes, so a server that stays at the same key would
// keep it asking for ever. It has to notice this and fail.
TEST_F(DownloadTest, AServerThatDoesNotMoveOnEndsTheDownloadWithAnError)
{
    // The second pass replaces the stuck method, so the stock step goes through again and the
    // pictures are the ones that stop.
    for (const char* method : {"CreateStokStream", "CreatePictureStream"}) {
        SCOPED_TRACE(method);
        {
            std::lock_guard guard(m_fixture->lock);
            m_fixture->stuckMethod = QString::fromLatin1(method);
        }
        const Run run = download();
        EXPECT_EQ(run.result.outcome, Outcome::Failed);
        EXPECT_TRUE(run.result.error.contains(QStringLiteral("sunucu ilerlemiyor"))) << run.result.error.toStdString();
    }
}

} // namespace
