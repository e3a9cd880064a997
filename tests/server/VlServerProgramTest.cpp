// The real vlServer program, started headless in a temporary program folder
// and driven over real HTTP and TCP on loopback.

#include "BlockingHttpClient.h"
#include "BlockingTcpClient.h"
#include "ServerProcess.h"
#include "TestPorts.h"
#include "ThrottledLines.h"

#include "secrets/SecretBox.h"
#include "settings/IniFile.h"
#include "wire/MethodCatalogue.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>
#include <future>
#include <memory>
#include <vector>

#include <unistd.h>

using namespace vl::test;

namespace {

// The same key goes into the settings file and into the calls, and tests search the stored file
// and the log for it.
const QByteArray kKey = "program-test-key";
// The text ends with a line break inside [SERVER], so a caller can append further keys of that
// section, such as "MAXCONNECTIONS=2\r\n".
QByteArray settingsWithPort(quint16 port)
{
    return "[SERVER]\r\nPORT=" + QByteArray::number(port) + "\r\nAPIKEY=" + kKey + "\r\n";
}

// A successful probe is a real connection. It closes when the socket goes out of scope, but the
// program may count it until it has noticed the close.
bool canConnect(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(2000);
}

// Waits until the port accepts connections (the program binds it right
// after its "Server Başladı" entry).
bool waitUntilListening(quint16 port)
{
    // A refused loopback connection fails at once, so 500 tries with 10 ms pauses give about five
    // seconds. A try that hangs adds up to two seconds of its own.
    for (int i = 0; i < 500; ++i) {
        if (canConnect(port))
            return true;
        QThread::msleep(10);
    }
    return false;
}

// A log line reads "[time]kind>time>text". Taking everything from field 2 on drops the first two
// fields and keeps a '>' inside the text: "[t]Error>t>a>b" gives "a>b".
QStringList messages(const QStringList& lines)
{
    QStringList result;
    for (const QString& line : lines)
        result.append(line.section(QLatin1Char('>'), 2));
    return result;
}

// A running program on a free port with the test key, HTTP answering.
class RunningServer : public ::testing::Test {
protected:
    ServerProcess program;
    quint16 port = 0;

    void SetUp() override
    {
        // A pair is reserved because the TCP transport listens on the port after the HTTP port.
        port = vl::test::reservedPortPair();
        ASSERT_NE(port, 0);
        program.writeSettings(settingsWithPort(port));
        prepare();
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(program.waitForLog(QStringLiteral("Server Başladı")));
        ASSERT_TRUE(waitUntilListening(port));
    }
    // Runs after the default settings are written and before the program starts, so a derived
    // fixture can replace the settings, add files or limit the process. The port is already known
    // here.
    virtual void prepare() {}

    // Some tests terminate the program themselves to read its final log. The call here must then
    // still report 0, and the stop entry must still be the last one.
    void TearDown() override
    {
        EXPECT_EQ(program.terminate(), 0);
        EXPECT_EQ(messages(program.logLines()).back(), QStringLiteral("Server Durduruldu"));
    }

    // Opens a new client for each call and passes the right key; cases with a wrong or missing key
    // use BlockingHttpClient directly.
    HttpResult call(const QByteArray& verb, const QByteArray& path, const QByteArray& body = {})
    {
        return BlockingHttpClient(port).call(verb, kPrefix + path, kKey, body);
    }

    // Eight peers at once each send head and then body bytes, as a device
    // would, a chunk at a time while the connection stays open; their answers.
    std::vector<QByteArray> eightPeersSend(const QByteArray& head, qint64 body) const
    {
        const auto peer = [&] {
            // Created inside the lambda, because a socket has to be used in the thread it belongs
            // to.
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port);
            if (!socket.waitForConnected(5000))
                return QByteArray();
            socket.write(head);
            const QByteArray chunk(1024 * 1024, 'b');
            // sent grows by whole chunks, so a body of 64 MiB takes exactly 64 rounds. The loop
            // ends early once the connection is no longer open, as after a refusal that closes it.
            for (qint64 sent = 0; sent < body && socket.state() == QAbstractSocket::ConnectedState;
                 sent += chunk.size()) {
                socket.write(chunk);
                // Emptying the buffer before the next chunk keeps about 1 MiB waiting per peer
                // instead of the whole body. The wait also lets the socket notice a close by the
                // other side, since no event loop runs in this thread.
                while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(5000)) {
                }
            }
            QByteArray answer;
            // Reads until the connection ends or five seconds pass without new data. The final
            // readAll takes what had already arrived during the sending, for which
            // waitForReadyRead gives no further signal.
            while (socket.waitForReadyRead(5000))
                answer += socket.readAll();
            return answer + socket.readAll();
        };
        // The lambda holds head and body by reference, so every future must be collected before
        // this method returns. std::launch::async starts a thread for each peer; the default
        // policy could run them one after another inside get().
        std::vector<std::future<QByteArray>> peers;
        for (int i = 0; i < 8; ++i)
            peers.push_back(std::async(std::launch::async, peer));
        std::vector<QByteArray> answers;
        for (auto& p : peers)
            answers.push_back(p.get());
        return answers;
    }
};

} // namespace

TEST(VlServerProgram, HttpStaysOffWithoutAPort)
{
    // The empty entry means that no settings file is written at all; the second entry has a file
    // with port 0. Both must leave HTTP off while the program itself runs.
    for (const QByteArray& settings : {QByteArray(), QByteArray("[SERVER]\r\nPORT=0\r\n")}) {
        ServerProcess program;
        // Written in the log's own format, so that messages() reduces it to "earlier run" and it
        // can be compared with the front of the list.
        program.writeFile(QStringLiteral("vlServer.log"),
                          "[01.01.2024 09:00:00]Information>01.01.2024 09:00:00>earlier run\r\n");
        if (!settings.isEmpty())
            program.writeSettings(settings);
        ASSERT_TRUE(program.start());
        // The log existed before; this entry shows the program is up.
        ASSERT_TRUE(program.waitForLog(QStringLiteral("No ERP adapter is configured")));
        EXPECT_EQ(program.terminate(), 0);
        const QStringList lines = messages(program.logLines());
        EXPECT_EQ(lines.front(), QStringLiteral("earlier run")) << "the earlier run's lines are kept";
        EXPECT_FALSE(lines.contains(QStringLiteral("Server Başladı")));
        EXPECT_EQ(lines.back(), QStringLiteral("Server Durduruldu"));
        // With HTTP off, the folder for web files is not created either.
        EXPECT_FALSE(QFileInfo::exists(program.path(QStringLiteral("www"))));
    }
}

TEST(VlServerProgram, ATakenPortIsLoggedAndEndsTheHeadlessProgram)
{
    // Headless nothing would serve: a service manager must see the start
    // fail, and the devices must not be left talking to whoever holds the port.
    QTcpServer holder;
    // Port 0 lets the system choose a free port, and listening on all interfaces keeps it occupied
    // until the end of the test.
    ASSERT_TRUE(holder.listen(QHostAddress::Any, 0));
    ServerProcess program;
    program.writeSettings(settingsWithPort(holder.serverPort()));
    ASSERT_TRUE(program.start());
    EXPECT_EQ(program.waitForExit(), 1);
    EXPECT_TRUE(program.standardError().contains("Server Hatası: "));
    const QStringList lines = messages(program.logLines());
    const qsizetype started = lines.indexOf(QStringLiteral("Server Başladı"));
    // Both asserts guard the index below: indexOf gives -1 for a missing entry, and at() needs a
    // line after the start entry. The error must follow directly, so the log shows the attempt and
    // then its reason.
    ASSERT_GE(started, 0);
    ASSERT_GT(lines.size(), started + 1);
    EXPECT_TRUE(lines.at(started + 1).startsWith(QStringLiteral("Server Hatası: ")));
}

TEST(VlServerProgram, AnUnknownErpEndsTheProgramWithAClearMessage)
{
    // Every ERP kind the settings know has its adapter; any other ends the start.
    const char* message = "Unknown ERP kind \"SAP\"";
    ServerProcess program;
    program.writeSettings("[GENEL]\r\nERP=SAP\r\n[SERVER]\r\nPORT=1453\r\n");
    // The result is not checked, since this program is expected to end by itself; the exit code
    // and the message decide.
    program.start();
    EXPECT_EQ(program.waitForExit(), 1);
    const QStringList lines = program.logLines();
    EXPECT_FALSE(lines.filter(QLatin1String(message)).isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(program.standardError().contains(message));
    // Unlike a taken port, an unknown kind ends the program before the start entry is logged.
    EXPECT_TRUE(lines.filter(QStringLiteral("Server Başladı")).isEmpty());
}

using VlServerRunning = RunningServer;

TEST_F(VlServerRunning, EveryMethodAnswersWithoutAdapterAndTheKeyIsStoredProtected)
{
    // Walking the catalogue instead of a fixed list means that a method added there is covered
    // without a change here.
    for (const vl::wire::MethodInfo& m : vl::wire::methodCatalogue()) {
        const bool post = m.verb == vl::wire::HttpVerb::Post;
        // A POST name travels between percent-encoded quotes, as in "%22ReadFatura%22/1", and a
        // GET name bare, as in "StartRead".
        QByteArray path = post ? "%22" + QByteArray(m.name) + "%22" : QByteArray(m.name);
        // Each argument adds one path segment with a value its kind accepts: a text and then a
        // number give "/name/1".
        for (const vl::wire::MethodArg& a : m.arguments())
            path += a.kind == vl::wire::ArgKind::Text ? QByteArray("/name") : QByteArray("/1");
        const HttpResult r = call(post ? "POST" : "GET", path, post ? "stream" : "");
        SCOPED_TRACE(m.name);
        // Without an adapter a download succeeds with an empty body, but an upload gets 503, so
        // that the sender can tell its data was not stored.
        if (post) {
            EXPECT_EQ(r.status, 503);
            EXPECT_EQ(r.body, QByteArray(R"({"error":"no ERP adapter"})"));
        } else {
            EXPECT_EQ(r.status, 200);
            EXPECT_TRUE(r.body.isEmpty());
        }
    }
    // SetUp wrote the key in clear text. By now the program must have replaced it with the
    // protected form, and the clear key may remain neither in the file nor in the log.
    vl::IniFile settings(program.path(QStringLiteral("VELMORA.DAT")));
    settings.load();
    EXPECT_TRUE(vl::SecretBox::isProtected(settings.value(QStringLiteral("SERVER"), QStringLiteral("APIKEY"))));
    QFile datFile(program.path(QStringLiteral("VELMORA.DAT")));
    ASSERT_TRUE(datFile.open(QIODevice::ReadOnly));
    EXPECT_FALSE(datFile.readAll().contains(kKey));
    EXPECT_TRUE(program.logLines().filter(QString::fromLatin1(kKey)).isEmpty());
}

TEST_F(VlServerRunning, BadKeysArgumentsAndVerbsAreRefusedAndLogged)
{
    struct Case {
        const char* name;
        QByteArray verb;
        QByteArray path;
        QByteArray key;
        int status;
    };
    // 401 stands for the key, 400 for an argument, 404 for an unknown name and 405 for a known
    // name with the other verb. "%201" decodes to a space before the 1, and 2147483648 is one more
    // than a signed 32-bit integer can hold.
    const Case cases[] = {
        {"no key", "GET", "StartSend", {}, 401},
        {"wrong key", "GET", "StartSend", "program-test-kez", 401},
        {"uS abc", "GET", "CreateStokStream/abc", kKey, 400},
        {"uS empty", "GET", "CreateStokStream/", kKey, 400},
        {"uS space", "GET", "CreateStokStream/%201", kKey, 400},
        {"uS overflow", "GET", "CreateStokStream/2147483648", kKey, 400},
        {"uS expression", "GET", "CreateStokStream/1;DROP", kKey, 400},
        {"tip 9", "POST", "%22ReadFatura%22/9", kKey, 400},
        {"tip -1", "POST", "%22ReadFatura%22/-1", kKey, 400},
        {"warehouse tip 3", "POST", "%22ReadDepoHareket%22/3", kKey, 400},
        {"unknown method", "GET", "Nothing", kKey, 404},
        {"wrong verb", "GET", "ReadFatura/1", kKey, 405},
    };
    BlockingHttpClient client(port);
    // Counts the 401 cases as they come. The increment stands behind a status test, so other cases
    // leave it alone: the first 401 sees 0 and its log entry is checked, the second sees 1 and is
    // skipped, and the count ends at 2.
    qint64 keyRefusals = 0;
    for (const Case& c : cases) {
        // Several cases share a status, so the text alone cannot tell a new entry from an earlier
        // one; the number of lines can.
        const qsizetype before = program.logLines().size();
        // request() sends no key, which the "no key" case needs, while call() takes one.
        const HttpResult r = c.key.isEmpty()
            ? client.request(c.verb, kPrefix + c.path)
            : client.call(c.verb, kPrefix + c.path, c.key, c.verb == "POST" ? "x" : "");
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.status, c.status);
        EXPECT_FALSE(QJsonDocument::fromJson(r.body).object().value(QStringLiteral("error")).toString().isEmpty());
        EXPECT_TRUE(program.waitForLog(QStringLiteral("(%1)").arg(c.status)));
        // A wrong key is logged at once only the first time in a minute.
        if (c.status != 401 || keyRefusals++ == 0) {
            EXPECT_GE(program.logLines().size(), before + 1);
        }
    }
    EXPECT_EQ(call("GET", "StartRead").status, 200);
    EXPECT_TRUE(program.isRunning());
    // The program is ended here because refusals held back from the log are reported at the end.
    // Only then does the log account for both 401 answers.
    ASSERT_EQ(program.terminate(), 0);
    EXPECT_EQ(refusalsReported(program.logLines(), QStringLiteral("(401)")), keyRefusals) << "reported at the end";
}

TEST_F(VlServerRunning, TcpTransportListensOnPortPlusOneAfterTheFirstRequest)
{
    // The first HTTP request brings the TCP transport up, not the start of the program, so this
    // probe has to come before that call.
    EXPECT_FALSE(canConnect(port + 1));
    EXPECT_EQ(call("GET", "StartRead").status, 200);
    ASSERT_TRUE(program.waitForLog(QStringLiteral("TCP transport listening on port %1").arg(port + 1)));

    BlockingTcpClient client;
    ASSERT_TRUE(client.connectTo(port + 1)) << client.error().toStdString();
    ASSERT_TRUE(client.authenticate(kKey)->ok);
    // The same split as over HTTP: without an adapter the download is ok and the upload is not.
    // Here the reason arrives as plain data instead of a JSON object.
    const auto download = client.call(QStringLiteral("CreateCariStream"), {QStringLiteral("-1")});
    ASSERT_TRUE(download.has_value());
    EXPECT_TRUE(download->ok);
    const auto upload = client.call(QStringLiteral("ReadFatura"), {QStringLiteral("1")}, QByteArray(3000, 'f'));
    ASSERT_TRUE(upload.has_value());
    EXPECT_FALSE(upload->ok);
    EXPECT_EQ(upload->data, QByteArray("no ERP adapter"));

    // A separate connection, since the first one is already authenticated. A wrong key must be
    // answered and then end the connection, so no second try is possible on it.
    BlockingTcpClient intruder;
    ASSERT_TRUE(intruder.connectTo(port + 1));
    const auto refused = intruder.authenticate("guess");
    ASSERT_TRUE(refused.has_value());
    EXPECT_FALSE(refused->ok);
    EXPECT_TRUE(intruder.closedByPeer());
}

class VlServerWithWebFiles : public RunningServer {
protected:
    void prepare() override
    {
        QDir(program.dir()).mkpath(QStringLiteral("www/templates"));
        program.writeFile(QStringLiteral("www/index.html"), "<html>velmora</html>");
        program.writeFile(QStringLiteral("www/templates/ServerFunctionInvoker.html"), "template");
        program.writeFile(QStringLiteral("secret.html"), "outside");
        // The link lies inside www but leads to the file beside it, so a check of the requested
        // path text alone would not notice that the content is outside.
        QFile::link(program.path(QStringLiteral("secret.html")), program.path(QStringLiteral("www/escape.html")));
    }
};

TEST_F(VlServerWithWebFiles, StaticFilesAreConfinedToWww)
{
    BlockingHttpClient client(port);
    const HttpResult index = client.request("GET", "/index.html");
    EXPECT_EQ(index.status, 200);
    EXPECT_EQ(index.header("Content-Type"), QByteArray("text/html"));
    EXPECT_EQ(index.body, QByteArray("<html>velmora</html>"));
    // The targets use plain and encoded parent steps, the link, the templates folder and the
    // settings file. "/www/index.html" would mean www/www/index.html, which does not exist, and
    // "/" is not turned into index.html.
    for (const QByteArray target :
         {"/../secret.html", "/%2e%2e/secret.html", "/..%2Fsecret.html", "/www/index.html",
          "/templates/ServerFunctionInvoker.html", "/escape.html", "/VELMORA.DAT", "/../VELMORA.DAT", "/"}) {
        const HttpResult r = client.request("GET", target);
        EXPECT_EQ(r.status, 404) << target.constData();
        EXPECT_FALSE(r.body.contains("outside")) << target.constData();
    }
}

TEST_F(VlServerWithWebFiles, ServerFunctionsScriptIsGeneratedOnce)
{
    const QString script = program.path(QStringLiteral("www/serverfunctions.js"));
    // The script must be absent first: the request below both writes it into www and serves it.
    EXPECT_FALSE(QFileInfo::exists(script));
    BlockingHttpClient client(port);
    const HttpResult first = client.request("GET", "/serverfunctions.js");
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.header("Content-Type"), QByteArray("text/javascript"));
    EXPECT_TRUE(first.body.contains("TvlServerMethods.prototype.CreateCariStream"));
    // Taken before the second request, to show that the file is not written again. The count of
    // log entries below also covers a rewrite too quick for the file time to show.
    const QDateTime written = QFileInfo(script).lastModified();

    const HttpResult second = client.request("GET", "/serverfunctions.js");
    EXPECT_EQ(second.status, 200);
    EXPECT_EQ(second.body, first.body);
    EXPECT_EQ(QFileInfo(script).lastModified(), written);
    EXPECT_EQ(program.logLines().filter(QStringLiteral("serverfunctions.js written")).size(), 1);

    // Asked for anywhere else, it is neither written nor served.
    EXPECT_EQ(client.request("GET", "/templates/serverfunctions.js").status, 404);
    EXPECT_EQ(client.request("GET", "/sub/serverfunctions.js").status, 404);
    EXPECT_FALSE(QFileInfo::exists(program.path(QStringLiteral("www/sub/serverfunctions.js"))));
}

class VlServerWithUnwritableWww : public RunningServer {
protected:
    // A file where the folder should be: nothing can be written under it,
    // not even by root, as in a read-only installation.
    void prepare() override { program.writeFile(QStringLiteral("www"), "not a folder"); }
};

TEST_F(VlServerWithUnwritableWww, ServerFunctionsScriptIsTriedOnceAndItsFailureLoggedOnce)
{
    BlockingHttpClient client(port);
    // Fifty requests against one log entry: the program has to remember the failure instead of
    // reporting it for each request.
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(client.request("GET", "/serverfunctions.js").status, 404);
    EXPECT_EQ(program.logLines().filter(QStringLiteral("serverfunctions.js could not be written")).size(), 1);
}

TEST(VlServerProgram, AHeadlessStartThatCannotServeEndsWithTheReasonForEveryAdapterKind)
{
    // SQL Server kinds point at a loopback port nothing listens on; the
    // driver fails at once.
    const QByteArray unreachable =
        "[DATABASE]\r\nSERVER=127.0.0.1,1\r\nDATABASE=VLERP\r\nUSER=sa\r\nPASSWORD=x\r\nFIRMAADI=1\r\nDONEMADI=1\r\n";
    struct Case {
        const char* name;
        QByteArray settings;
        const char* reason;
    };
    // Each reason is a piece of text that both the log and the standard error must contain. The
    // first case leaves out DONEMADI and expects that key's name; the unreachable ones expect the
    // database name, and those without a database a general message.
    const Case cases[] = {
        {"VEGA without a period", "[GENEL]\r\nERP=VEGA\r\n[DATABASE]\r\nSERVER=127.0.0.1,1\r\nDATABASE=VLERP\r\n",
         "DONEMADI"},
        {"VEGA unreachable", "[GENEL]\r\nERP=VEGA\r\n" + unreachable, "VLERP"},
        {"LOGO unreachable", "[GENEL]\r\nERP=LOGO\r\n" + unreachable, "VLERP"},
        {"Mikro unreachable", "[GENEL]\r\nERP=MIKRO\r\n" + unreachable, "VLERP"},
        {"Codes unreachable", "[GENEL]\r\nERP=CODES\r\n" + unreachable, "VLERP"},
        {"VELMORA unreachable", "[GENEL]\r\nERP=VELMORA\r\n" + unreachable, "VLERP"},
        {"4M1A without its database file", "[GENEL]\r\nERP=4M1A\r\n[DATABASE]\r\nDATABASE=/nonexistent/VLERP.FDB\r\n",
         "VLERP"},
        {"LOGO naming no database", "[GENEL]\r\nERP=LOGO\r\n[DATABASE]\r\nSERVER=127.0.0.1,1\r\n",
         "did not connect to a database"},
        {"Mikro naming no database", "[GENEL]\r\nERP=MIKRO\r\n", "did not connect to a database"},
        {"Codes naming no database", "[GENEL]\r\nERP=CODES\r\n", "did not connect to a database"},
        {"4M1A naming no database", "[GENEL]\r\nERP=4M1A\r\n", "did not connect to a database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerProcess program;
        // Every settings text ends with a line break, so [SERVER] begins on its own line. The port
        // and key are usable, which leaves the adapter settings as what stops the start.
        program.writeSettings(c.settings + "[SERVER]\r\nPORT=" + QByteArray::number(vl::test::reservedPortPair())
                              + "\r\nAPIKEY=" + kKey + "\r\n");
        program.start();
        EXPECT_EQ(program.waitForExit(), 1);
        const QStringList lines = program.logLines();
        EXPECT_FALSE(lines.filter(QLatin1String(c.reason)).isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(program.standardError().contains(c.reason));
        EXPECT_TRUE(lines.filter(QStringLiteral("Server Başladı")).isEmpty());
    }
}

TEST_F(VlServerRunning, AWrongKeyWithABodyAtTheLimitIsRefusedFromTheHeadAndTheBodyIsNeverKept)
{
    // A first call brings up what is created on demand, such as the TCP transport, so its memory
    // is already part of the value taken next.
    ASSERT_EQ(call("GET", "StartRead").status, 200);
    // VmHWM is the peak of resident memory in KiB. It does not fall when memory is freed, so even
    // a body held for a moment shows in the difference.
    const qint64 before = program.memoryKiB("VmHWM");
    ASSERT_GT(before, 0);
    // 64 MiB is 67,108,864 bytes, at the limit and not above it. What remains to refuse is the
    // key, made wrong by the x appended to it below.
    constexpr qint64 kBody = qint64(64) * 1024 * 1024; // MAXBODYMB's default
    // A stock count is the upload that may take the whole body limit.
    const QByteArray head = "POST " + kPrefix + "%22ReadSayim%22/AMBAR HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer "
        + kKey + "x\r\nContent-Length: " + QByteArray::number(kBody) + "\r\n\r\n";
    for (const QByteArray& answer : eightPeersSend(head, kBody)) {
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 401 ")) << answer.left(200).toStdString();
        EXPECT_TRUE(answer.contains("missing or wrong API key"));
    }
    // The bound below, 32 * 1024 KiB, is half of one body: ordinary buffers fit under it, a single
    // kept body does not.
    const qint64 after = program.memoryKiB("VmHWM");
    // One body kept would be 65,536 KiB; eight kept at once, half a gigabyte.
    EXPECT_LT(after - before, 32 * 1024) << before << " KiB at most before, " << after << " KiB after";
    EXPECT_EQ(call("GET", "StartRead").status, 200);
    // Refusals within a minute are partly held back, so they are counted after the end; the total
    // must be one for each of the eight peers.
    ASSERT_EQ(program.terminate(), 0);
    EXPECT_EQ(refusalsReported(program.logLines(), QStringLiteral("refused (401): missing or wrong API key")), 8);
}

TEST_F(VlServerRunning, BodiesFarPastWhatTheirMethodCanNeedAreRefusedFromTheHeadAndNeverKept)
{
    ASSERT_EQ(call("GET", "StartRead").status, 200);
    const qint64 before = program.memoryKiB("VmHWM");
    ASSERT_GT(before, 0);
    // One activity-log row is 56 bytes; each peer announces 60 MiB.
    constexpr qint64 kBody = qint64(60) * 1024 * 1024;
    // The key is right and 60 MiB stays under the general limit of 64 MiB, so the 413 comes from
    // the limit of this method alone.
    const QByteArray head = "POST " + kPrefix + "%22ReadLOG%22 HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + kKey
        + "\r\nContent-Length: " + QByteArray::number(kBody) + "\r\n\r\n";
    for (const QByteArray& answer : eightPeersSend(head, kBody)) {
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 413 ")) << answer.left(200).toStdString();
        EXPECT_TRUE(answer.contains("over the limit of 56 bytes"));
    }
    const qint64 after = program.memoryKiB("VmHWM");
    // One body kept would be 61,440 KiB; eight kept at once, near half a gigabyte.
    EXPECT_LT(after - before, 32 * 1024) << before << " KiB at most before, " << after << " KiB after";
    EXPECT_EQ(call("GET", "StartRead").status, 200);
    ASSERT_EQ(program.terminate(), 0);
    EXPECT_EQ(refusalsReported(program.logLines(), QStringLiteral("refused (413)")), 8);
}

class VlServerWithConnectionLimit : public RunningServer {
protected:
    // Writes the settings again with one more line, which falls into [SERVER] because that section
    // comes last.
    void prepare() override { program.writeSettings(settingsWithPort(port) + "MAXCONNECTIONS=2\r\n"); }
};

TEST_F(VlServerWithConnectionLimit, TheSurplusIsRefusedAndACallSucceedsOnceTheHeldOnesClose)
{
    // The vector owns the sockets: they stay connected while they are in it, and clear() closes
    // them.
    std::vector<std::unique_ptr<QTcpSocket>> held;
    HttpResult refused;
    // The start's own probes of the port count until the program has seen them close.
    for (int attempt = 0; attempt < 50 && refused.status != 503; ++attempt) {
        // Dropping the sockets of the last attempt and pausing gives the program time to see them
        // closed before two new ones take their places.
        held.clear();
        QThread::msleep(100);
        for (int i = 0; i < 2; ++i) {
            held.push_back(std::make_unique<QTcpSocket>());
            held.back()->connectToHost(QHostAddress::LocalHost, port);
            ASSERT_TRUE(held.back()->waitForConnected(5000));
        }
        // A held connection sends nothing, so the program has no reason to answer it. Data within
        // 100 ms means that one of the two was refused, both places were not free, and the attempt
        // has to start over.
        if (std::any_of(held.begin(), held.end(), [](const auto& h) { return h->waitForReadyRead(100); }))
            continue; // one of the held ones was the surplus
        // With both places taken, this third connection is the surplus.
        refused = call("GET", "StartRead");
    }
    EXPECT_EQ(refused.status, 503);
    EXPECT_TRUE(QJsonDocument::fromJson(refused.body)
                    .object()
                    .value(QStringLiteral("error"))
                    .toString()
                    .contains(QStringLiteral("too many connections")));
    held.clear();
    int status = 0;
    // A place becomes free only when the program has noticed the close, so the call is repeated,
    // with about five seconds of pauses in all.
    for (int attempt = 0; attempt < 50 && status != 200; ++attempt) {
        QThread::msleep(100);
        status = call("GET", "StartRead").status;
    }
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(program.waitForLog(QStringLiteral("connections are open, the most [SERVER] MAXCONNECTIONS allows")));
}

class VlServerShortOfHandles : public RunningServer {
protected:
    void prepare() override
    {
        program.writeSettings(settingsWithPort(port) + "MAXCONNECTIONS=5000\r\n");
        // The connection limit of 5000 lies far above the 96 handles, so the program runs out of
        // handles before it reaches its own limit.
        program.limitOpenFiles(kHandles);
    }
    static constexpr int kHandles = 96;
};

TEST_F(VlServerShortOfHandles, AcceptingThatFailsIsLoggedOnceAndRetriedWithoutSpinning)
{
    std::vector<std::unique_ptr<QTcpSocket>> held;
    // More connections than the program has handles; the system's backlog takes the rest.
    for (int i = 0; i < kHandles; ++i) {
        held.push_back(std::make_unique<QTcpSocket>());
        held.back()->connectToHost(QHostAddress::LocalHost, port);
        // The system completes a connection before the program accepts it. All 96 waits can
        // therefore succeed although the log, the listener and other files use some of the same
        // handles.
        ASSERT_TRUE(held.back()->waitForConnected(5000));
    }
    ASSERT_TRUE(program.waitForLog(QStringLiteral("HTTP: connections cannot be accepted")));
    // Still failing, it retries several times in two seconds, quietly.
    const qsizetype logged = program.logLines().size();
    const qint64 ticksBefore = program.cpuTicks();
    QThread::sleep(2);
    const qint64 ticksSpent = program.cpuTicks() - ticksBefore;
    // At 100 ticks a second the bound is 50 ticks, half a second of processor time during the two
    // seconds of sleep; a busy loop would use about 200.
    EXPECT_LT(ticksSpent, sysconf(_SC_CLK_TCK) / 2) << "a core spinning would spend two seconds' worth";
    EXPECT_EQ(program.logLines().size(), logged);
    EXPECT_EQ(program.logLines().filter(QStringLiteral("connections cannot be accepted")).size(), 1);

    // The connections still queued have to be accepted and dropped before a new call gets through,
    // so this wait is longer: up to 200 tries with 100 ms pauses, about 20 seconds.
    held.clear();
    int status = 0;
    for (int attempt = 0; attempt < 200 && status != 200; ++attempt) {
        QThread::msleep(100);
        status = call("GET", "StartRead").status;
    }
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(program.waitForLog(QStringLiteral("HTTP: connections are accepted again")));
}
