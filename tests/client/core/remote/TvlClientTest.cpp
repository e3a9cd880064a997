// The proxy against the real REST server hosted in the test process, with
// the recording test adapter: each method's request as the adapter sees it
// and its reply as the caller gets it.

#include "client/core/remote/TvlClient.h"
#include "client/core/remote/RemoteError.h"
#include "client/core/remote/ReplyPayload.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/settings/TActiveUser.h"
#include "client/core/texts/ConvertError.h"

#include "InProcessServer.h"
#include "records/RecordLayouts.h"
#include "wire/MethodCatalogue.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>

namespace {

using vl::client::RemoteError;
using vl::client::TvlClient;
using vl::client::TvlServerMethodsClient;
using vl::test::InProcessServer;

// One row ties a proxy method to both ends of its journey: what the adapter must have been asked
// and what the caller must get back.
struct MethodCase {
    // The name in the catalogue, which can differ from the name of the adapter's operation.
    const char* method;
    std::function<QByteArray(TvlServerMethodsClient&)> call;
    QString adapterCall; // as the recording adapter notes it; empty: the store answers
    QByteArray payload;  // the reply after unpacking
};

// Makes a body of exactly the size asked for. The size must be at least 1, because the first byte
// is overwritten.
QByteArray bytes(int size, char fill = 'x')
{
    QByteArray b(size, fill);
    b[0] = '\0'; // streams are binary: a zero byte must travel as it is
    return b;
}

// A collection header and one item: the server takes no more items than the
// header announces.
QByteArray oneItemCollection()
{
    // With the filler alone, the first four bytes would announce a huge number of items. They are
    // overwritten with the count 1, and the rest stays filler.
    QByteArray b = bytes(5264);
    const qint32 items = 1;
    std::memcpy(b.data(), &items, sizeof items);
    return b;
}

// Gives the methods that return nothing the same signature as the others. The empty array it
// returns is what their rows expect as payload.
template <class F>
std::function<QByteArray(TvlServerMethodsClient&)> none(F f)
{
    return [f](TvlServerMethodsClient& p) {
        f(p);
        return QByteArray();
    };
}

// For most downloads the adapter answers with the name of its own operation, so the payload shows
// which operation was reached. That name is not always the proxy's: CreateKartAnlasmalariStream
// arrives as CreateVISAKartStream and gunSonu as createGunSonu. CreateEkstreStream(3) gives EEE
// instead. For uploads the adapter notes the arguments and the length of the body, so a lost or
// added byte changes the text. A method added to the catalogue needs a row here, or the coverage
// check fails.
std::vector<MethodCase> methodCases()
{
    using P = TvlServerMethodsClient;
    // Reads the texts as UTF-8, in keeping with the Turkish names used in this file.
    const auto q = [](const char* s) { return QString::fromUtf8(s); };
    return {
        {"CreateCariStream", [](P& p) { return p.CreateCariStream("-1"); }, q("CreateCariStream(-1)"),
         "CreateCariStream"},
        {"CreateEkstreStream", [](P& p) { return p.CreateEkstreStream(3); }, q("CreateEkstreStream(3)"), "EEE"},
        {"CreateDetayEkstreStream", [](P& p) { return p.CreateDetayEkstreStream(8); }, q("CreateDetayEkstreStream(8)"),
         "CreateDetayEkstreStream"},
        {"CreateStokStream", [](P& p) { return p.CreateStokStream("12"); }, q("CreateStokStream(12)"),
         "CreateStokStream"},
        {"CreateBirimStream", [](P& p) { return p.CreateBirimStream("-1"); }, q("CreateBirimStream(-1)"),
         "CreateBirimStream"},
        {"CreateMuadilKodStream", [](P& p) { return p.CreateMuadilKodStream(); }, q("CreateMuadilKodStream()"),
         "CreateMuadilKodStream"},
        {"CreatePictureStream", [](P& p) { return p.CreatePictureStream("4"); }, q("CreatePictureStream(4)"),
         "CreatePictureStream"},
        {"CreateDepoStream", [](P& p) { return p.CreateDepoStream(); }, q("CreateDepoStream()"), "CreateDepoStream"},
        {"CreatePersonelStream", [](P& p) { return p.CreatePersonelStream(); }, q("CreatePersonelStream()"),
         "CreatePersonelStream"},
        {"CreateBayrakKodStream", [](P& p) { return p.CreateBayrakKodStream(); }, q("CreateBayrakKodStream()"),
         "CreateBayrakKodStream"},
        {"CreateBankalarStream", [](P& p) { return p.CreateBankalarStream(); }, q("CreateBankalarStream()"),
         "CreateBankalarStream"},
        {"CreateKasalarStream", [](P& p) { return p.CreateKasalarStream(); }, q("CreateKasalarStream()"),
         "CreateKasalarStream"},
        {"CreateKartAnlasmalariStream", [](P& p) { return p.CreateKartAnlasmalariStream(); },
         q("CreateVISAKartStream()"), "CreateVISAKartStream"},
        {"CreateDizaynStream", [](P& p) { return p.CreateDizaynStream(); }, QString(), QByteArray()},
        {"CreateDovizStream", [](P& p) { return p.CreateDovizStream(); }, q("CreateDovizStream()"),
         "CreateDovizStream"},
        {"CreateCariSubelerStream", [](P& p) { return p.CreateCariSubelerStream(); }, q("CreateCariSubelerStream()"),
         "CreateCariSubelerStream"},
        {"CreateBolgeCarilerStream", [](P& p) { return p.CreateBolgeCarilerStream("0"); }, QString(), QByteArray()},
        {"CreateProtokolStream", [](P& p) { return p.CreateProtokolStream("0"); }, QString(), QByteArray()},
        {"CreateEnvanterStream", [](P& p) { return p.CreateEnvanterStream(); }, q("CreateEnvanterStream()"),
         "CreateEnvanterStream"},
        {"CreateBorcVadesiStream", [](P& p) { return p.CreateBorcVadesiStream(); }, q("CreateBorcVadesiStream()"),
         "CreateBorcVadesiStream"},
        {"ReadCariIslem", none([](P& p) { p.ReadCariIslem(0, oneItemCollection()); }), q("ReadCariIslem(0,5264)"), {}},
        {"ReadDepoHareket", none([](P& p) { p.ReadDepoHareket(0, bytes(8128)); }), q("ReadDepoHareket(0,8128)"), {}},
        {"ReadFatura", none([](P& p) { p.ReadFatura(6, bytes(9192)); }), q("ReadFatura(6,9192)"), {}},
        // A count's name is typed by the user: slashes, spaces, '%' and
        // Turkish letters reach the server as they were.
        {"ReadSayim",
         none([](P& p) { p.ReadSayim(QStringLiteral("Şube/1 100%"), bytes(528)); }),
         QStringLiteral("ReadSayim(Şube/1 100%,528)"),
         {}},
        {"ReadTalep", none([](P& p) { p.ReadTalep(bytes(32)); }), q("ReadTalep(32)"), {}},
        {"ReadZiyaret", none([](P& p) { p.ReadZiyaret(bytes(528)); }), q("ReadZiyaret(528)"), {}},
        {"ReadMendilSiparis", none([](P& p) { p.ReadMendilSiparis(bytes(10248)); }), q("ReadMendilSiparis(10248)"), {}},
        {"ReadGPSData", none([](P& p) { p.ReadGPSData(bytes(544)); }), q("ReadGPSData(544)"), {}},
        {"ReadLOG", none([](P& p) { p.ReadLOG(bytes(56)); }), q("ReadLOG(56)"), {}},
        {"readYeniStok", [](P& p) { return p.readYeniStok(bytes(1448)); }, q("ReadYeniStok(1448)"), "ReadYeniStok"},
        {"readYeniCari", [](P& p) { return p.readYeniCari(bytes(1820)); }, q("ReadYeniCari(1820)"), "ReadYeniCari"},
        {"stokFiyatDegistir",
         none([](P& p) { p.stokFiyatDegistir(7, -2, bytes(64)); }),
         q("stokFiyatDegistir(7,-2,64)"),
         {}},
        {"gunSonu", [](P& p) { return p.gunSonu(5, bytes(64)); }, q("createGunSonu(5,64)"), "createGunSonu"},
        {"CreateFaturaDetayStream", [](P& p) { return p.CreateFaturaDetayStream(0, 77); },
         q("CreateFaturaDetayStream(0,77)"), "CreateFaturaDetayStream"},
        {"createVadesiGecenFaturaStream", [](P& p) { return p.createVadesiGecenFaturaStream(9); },
         q("createVadesiGecenFaturaStream(9)"), "createVadesiGecenFaturaStream"},
        {"createUrunKisitlamaStream", [](P& p) { return p.createUrunKisitlamaStream(); },
         q("CreateUrunKisitlamaStream()"), "CreateUrunKisitlamaStream"},
        {"StartSend", [](P& p) { return p.StartSend(); }, q("StartSend()"), "StartSend"},
        {"StartRead", none([](P& p) { p.StartRead(); }), q("StartRead()"), {}},
        {"createTalepFatura", [](P& p) { return p.createTalepFatura(1, 5); }, q("createTalepFatura(1,5)"),
         "createTalepFatura"},
        {"createBarkodPrint", [](P& p) { return p.createBarkodPrint(2); }, q("createBarkodPrintStream(2)"),
         "createBarkodPrintStream"},
        {"createDizaynLogo", [](P& p) { return p.createDizaynLogo(); }, q("createDizaynImageStream()"),
         "createDizaynImageStream"},
        {"createStokSatisFiyatlariStream", [](P& p) { return p.createStokSatisFiyatlariStream(4, 6); },
         q("createStokSatisFiyatlariStream(4,6)"), "createStokSatisFiyatlariStream"},
        {"createBekleyenSiparis", [](P& p) { return p.createBekleyenSiparis(); }, q("createBekleyenSiparis()"),
         "createBekleyenSiparis"},
        {"readSevkiyat", none([](P& p) { p.readSevkiyat(bytes(16)); }), q("readSevkiyat(16)"), {}},
    };
}

// Hosts the server and one client for each test. The server is declared first, so the client is
// destroyed before the server it talks to.
class TvlClientTest : public ::testing::Test {
protected:
    // Sets up the one client of the fixture and returns it. A later call changes the key of that
    // same object, so references taken earlier see the new key too.
    TvlClient& client(const QByteArray& key = vl::test::kTestKey)
    {
        m_client.setHost(QStringLiteral("127.0.0.1"));
        m_client.setPort(m_server.httpPort());
        m_client.setApiKey(QString::fromLatin1(key));
        return m_client;
    }

    InProcessServer m_server;
    TvlClient m_client;
};

// Sends each method through the whole path: the proxy makes the request, the server passes it to
// the adapter or answers from its store, and replyPayload unpacks the reply as the catalogue
// describes the method.
TEST_F(TvlClientTest, EveryMethodReachesItsOperationAndItsReplyComesBack)
{
    // Collects the names that were tried, for the comparison with the catalogue at the end.
    std::set<std::string> covered;
    TvlServerMethodsClient& proxy = client().vlServerMethodsClient();
    for (const MethodCase& c : methodCases()) {
        SCOPED_TRACE(c.method);
        covered.insert(c.method);
        const vl::wire::MethodInfo* info = vl::wire::findMethod(QString::fromLatin1(c.method));
        // Stops the test on an unknown name, because the entry is dereferenced a few lines below.
        ASSERT_NE(info, nullptr);
        // The call goes through onClient because it waits for a server living in this same
        // process.
        const QByteArray raw = m_server.onClient([&] { return c.call(proxy); });
        EXPECT_EQ(vl::client::replyPayload(*info, raw), c.payload);
        // The calls are taken after every method, so each list holds only what this method caused.
        // A second call to the adapter would fail as surely as a missing one.
        const QStringList calls = m_server.probe().takeCalls();
        if (c.adapterCall.isEmpty())
            EXPECT_TRUE(calls.isEmpty()) << calls.join(QLatin1Char(' ')).toStdString();
        else
            EXPECT_EQ(calls, QStringList{c.adapterCall});
    }
    // The proxy has an operation for every method of the catalogue.
    for (const vl::wire::MethodInfo& m : vl::wire::methodCatalogue())
        EXPECT_TRUE(covered.count(m.name)) << m.name;
}

// Runs all methods over one kept connection, then a call the server refuses, then one more. The
// last call shows that an error reply leaves the connection fit for use.
TEST_F(TvlClientTest, AClientThatKeepsItsConnectionGetsEveryReplyAndGoesOnAfterAnError)
{
    // Carries the results out of the client's thread, so that they are compared on the test's own
    // thread.
    struct Outcome {
        std::vector<QByteArray> payloads;
        QString error;
        QByteArray afterTheError;
    };
    // Made, used and destroyed on the one thread that runs this.
    const Outcome outcome = m_server.onClient([&] {
        TvlClient kept;
        kept.setHost(QStringLiteral("127.0.0.1"));
        kept.setPort(m_server.httpPort());
        kept.setApiKey(QString::fromLatin1(vl::test::kTestKey));
        // Switched on before the first call, so that all the calls below are made in this mode.
        kept.keepConnection();
        Outcome o;
        for (const MethodCase& c : methodCases())
            o.payloads.push_back(vl::client::replyPayload(*vl::wire::findMethod(QString::fromLatin1(c.method)),
                                                          c.call(kept.vlServerMethodsClient())));
        // The refused call is caught inside the function, since an exception leaving it would skip
        // the call after the error.
        try {
            kept.vlServerMethodsClient().CreateEkstreStream(-1);
        } catch (const RemoteError& e) {
            o.error = e.message();
        }
        // Unlike the payloads above, this reply is compared as it came, without replyPayload.
        o.afterTheError = kept.vlServerMethodsClient().StartSend();
        return o;
    });
    // The table is built again here. Its rows are fixed, so they line up by index with the
    // payloads collected on the other thread.
    const std::vector<MethodCase> cases = methodCases();
    // The sizes have to agree before the loop uses one index for both lists.
    ASSERT_EQ(outcome.payloads.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(outcome.payloads[i], cases[i].payload) << cases[i].method;
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("the ERP refused the statement"))) << outcome.error.toStdString();
    EXPECT_EQ(outcome.afterTheError, QByteArray("StartSend"));
}

// Callers may hold on to the proxy reference. It stays the same object, and a change of port on
// the client reaches it without making a new one.
TEST_F(TvlClientTest, TheProxyIsMadeOnceAndHostAndPortApplyToTheNextCall)
{
    TvlClient& c = client();
    EXPECT_EQ(&c.vlServerMethodsClient(), &c.vlServerMethodsClient());
    // Nothing is expected to listen on port 1, so the next call must fail if the new port is
    // really used.
    c.setPort(1);
    EXPECT_THROW(m_server.onClient([&] { return c.vlServerMethodsClient().StartSend(); }), RemoteError);
    // Setting the right port again is enough to recover: the failed call leaves nothing behind
    // that would spoil the next one.
    c.setPort(m_server.httpPort());
    EXPECT_EQ(m_server.onClient([&] { return c.vlServerMethodsClient().StartSend(); }), QByteArray("StartSend"));
}

// With -1 the adapter refuses. The caller must get the adapter's own words with status 500, and
// not just a general failure.
TEST_F(TvlClientTest, AnErrorOfTheMethodCarriesTheServersMessage)
{
    TvlServerMethodsClient& proxy = client().vlServerMethodsClient();
    try {
        m_server.onClient([&] { return proxy.CreateEkstreStream(-1); });
        FAIL() << "no error";
    } catch (const RemoteError& e) {
        EXPECT_EQ(e.kind(), RemoteError::Kind::ServerError);
        EXPECT_EQ(e.httpStatus(), 500);
        EXPECT_TRUE(e.message().contains(QStringLiteral("the ERP refused the statement"))) << e.message().toStdString();
    }
}

// The key is checked when a method is called, so a wrong one shows up at the first call and not
// while the client is being set up.
TEST_F(TvlClientTest, AWrongKeyIsRefusedByTheFirstCallAndTheConnectionTestCallsNoMethod)
{
    TvlClient& wrong = client("another-key");
    try {
        m_server.onClient([&] { return wrong.vlServerMethodsClient().CreateDepoStream(); });
        FAIL() << "no error";
    } catch (const RemoteError& e) {
        EXPECT_EQ(e.kind(), RemoteError::Kind::Unauthorized);
        EXPECT_EQ(e.httpStatus(), 401);
        // The message may be shown or logged, so it must not repeat the key that was sent.
        EXPECT_FALSE(e.message().contains(QStringLiteral("another-key")));
    }
    // The refusal has to come before the adapter is touched, so no call may be on record.
    EXPECT_TRUE(m_server.probe().takeCalls().isEmpty());
    // The test only reaches the port: no method by an empty name, no refusal logged.
    const qsizetype logged = m_server.logLines().size();
    // The number of log lines was read after the refused call, so anything that call logged is
    // already counted and only new lines would make a difference.
    TvlClient& right = client();
    EXPECT_NO_THROW(m_server.onClient([&] { right.testConnection(); }));
    EXPECT_NO_THROW(m_server.onClient([&] { wrong.testConnection(); }));
    EXPECT_EQ(m_server.logLines().size(), logged) << m_server.logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m_server.probe().takeCalls().isEmpty());
}

// Follows the settings from a handwritten file through configure, then through a save and a fresh
// load. The user's FBinaIci flag decides which of the two stored addresses is used.
TEST(TvlClientSettings, TheServerOfTheSignedInUserComesFromTheSettings)
{
    QTemporaryDir dir;
    const QString path = vl::client::ClientSettings::fileIn(dir.path());
    {
        // The file is closed at the end of this block, which makes sure the text is on disk before
        // load reads it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // There is no PORT element, so the first configure has to fall back to the default port.
        f.write("<VELMORA WEB=\"w\"><SERVERIP>10.0.0.5</SERVERIP><SERVERICIP>192.168.1.9</SERVERICIP>"
                "<APIKEY>clear-key</APIKEY></VELMORA>");
    }
    vl::client::ClientSettings settings(path);
    ASSERT_TRUE(settings.load());
    vl::client::TActiveUser outside;
    vl::client::TActiveUser inside;
    inside.FBinaIci = true;

    TvlClient c;
    c.configure(settings, outside);
    EXPECT_EQ(c.host(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(c.port(), TvlClient::kDefaultPort);
    // The same client is configured again, and the address of the inside user has to replace the
    // one set before.
    c.configure(settings, inside);
    EXPECT_EQ(c.host(), QStringLiteral("192.168.1.9"));

    // A key found in clear is stored protected by the next save and still reads the same.
    settings.setValue(QStringLiteral("PORT"), QStringLiteral(" 2024 "));
    settings.save();
    // Reads the raw bytes and not the settings object, because only the file shows in what form
    // the key was stored.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    EXPECT_FALSE(xml.contains("clear-key"));
    EXPECT_TRUE(xml.contains("<APIKEY>ENC1:"));
    // A second object loads the file from scratch, so the key it returns comes from the protected
    // form and not from memory.
    vl::client::ClientSettings again(path);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.apiKey(), QStringLiteral("clear-key"));
    c.configure(again, outside);
    // The port was saved with spaces around it. They are ignored when it is read as a number.
    EXPECT_EQ(c.port(), 2024);

    // The text is accepted when it is set and refused only when configure needs a number. Here the
    // ConvertError comes through as it is, whereas setUpFromSettings reports the same port as a
    // RemoteError.
    again.setValue(QStringLiteral("PORT"), QStringLiteral("14x3"));
    EXPECT_THROW(c.configure(again, outside), vl::client::ConvertError);
}

} // namespace
