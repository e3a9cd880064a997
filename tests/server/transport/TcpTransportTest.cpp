// The TCP transport: started by the first HTTP request, guarded by the same
// key, framed with zlib above 1024 bytes (inflated off the thread that
// serves HTTP), dispatched like HTTP.

#include "BlockingHttpClient.h"
#include "BlockingTcpClient.h"
#include "InProcessServer.h"

#include "transport/FrameCodec.h"

#include "records/Zlib.h"
#include "wire/MethodCatalogue.h"

#include <QTcpSocket>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace vl::test;
using vl::server::FrameCodec;

namespace {

// Has to run before tcpPort() is used for a connection. The request carries no key and its answer
// is dropped, since only its arrival matters here.
void firstHttpRequest(InProcessServer& server)
{
    server.onClient([&] { return BlockingHttpClient(server.httpPort()).request("GET", "/"); });
}

} // namespace

// Checks both sides of the change on one server: not listening before the request, listening after
// it, with a single log line that names the port.
TEST(TcpTransport, ListensOnlyAfterTheFirstHttpRequest)
{
    InProcessServer server;
    EXPECT_FALSE(server.hosting().tcpListening());
    firstHttpRequest(server);
    EXPECT_TRUE(server.hosting().tcpListening());
    const QString listening = QStringLiteral("TCP transport listening on port %1").arg(server.hosting().tcpPort());
    EXPECT_EQ(server.logLines().filter(listening).size(), 1);
}

// One authenticated connection carries all the calls, so each also shows that the one before it
// left the stream in step. At the end the probe's list tells which calls reached the adapter, and
// in what order.
TEST(TcpTransport, CallsWithFramesCompressedAbove1024Bytes)
{
    InProcessServer server;
    firstHttpRequest(server);
    const quint16 port = server.hosting().tcpPort();
    // An ASSERT that fails in here leaves only the lambda, so the comparison of the probe's calls
    // after it still runs.
    server.onClient([&] {
        BlockingTcpClient client;
        EXPECT_TRUE(client.connectTo(port)) << client.error().toStdString();
        const auto auth = client.authenticate(kTestKey);
        ASSERT_TRUE(auth.has_value());
        EXPECT_TRUE(auth->ok);

        const auto small = client.call(QStringLiteral("CreateEkstreStream"), {QStringLiteral("100")});
        ASSERT_TRUE(small.has_value());
        EXPECT_TRUE(small->ok);
        EXPECT_FALSE(small->compressed);
        EXPECT_EQ(small->data, QByteArray(100, 'E'));

        // 2000 bytes are above the 1024 limit, so the reply travels compressed, where the reply of
        // 100 bytes did not. The client has already inflated the data when it is compared.
        const auto large = client.call(QStringLiteral("CreateEkstreStream"), {QStringLiteral("2000")});
        ASSERT_TRUE(large.has_value());
        EXPECT_TRUE(large->compressed);
        EXPECT_EQ(large->data, QByteArray(2000, 'E'));

        const auto upload = client.call(QStringLiteral("ReadTalep"), {}, QByteArray(5000, 't'));
        ASSERT_TRUE(upload.has_value());
        EXPECT_TRUE(upload->ok);
        EXPECT_TRUE(upload->data.isEmpty());

        // This answer's data is a zlib stream of its own, apart from the compression of frames, so
        // it is still packed after the frame is decoded and is inflated here by hand.
        const auto zipped = client.call(QStringLiteral("CreateStokStream"), {QStringLiteral("-1")});
        ASSERT_TRUE(zipped.has_value());
        EXPECT_EQ(vl::records::inflateZlib(zipped->data), QByteArray("CreateStokStream"));

        // Refusals answer an error and keep the connection.
        struct Bad {
            QString method;
            QStringList args;
            const char* error;
        };
        // The first three are refused before the adapter is asked and leave nothing in the probe's
        // list. The fourth reaches the adapter, which refuses it, so CreateEkstreStream(-1) does
        // appear there.
        for (const Bad& bad : {Bad{QStringLiteral("DropTables"), {}, "unknown method"},
                               Bad{QStringLiteral("CreateStokStream"), {QStringLiteral("1;DROP")}, "argument uS"},
                               Bad{QStringLiteral("ReadFatura"), {QStringLiteral("9")}, "from 0 to 8"},
                               Bad{QStringLiteral("CreateEkstreStream"), {QStringLiteral("-1")}, "the ERP refused"}}) {
            const auto r = client.call(bad.method, bad.args);
            ASSERT_TRUE(r.has_value());
            EXPECT_FALSE(r->ok);
            EXPECT_TRUE(r->data.contains(bad.error)) << r->data.toStdString();
        }
        const auto still = client.call(QStringLiteral("StartSend"), {});
        ASSERT_TRUE(still.has_value());
        EXPECT_EQ(still->data, QByteArray("StartSend"));
    });
    EXPECT_EQ(server.probe().takeCalls(),
              QStringList({QStringLiteral("CreateEkstreStream(100)"), QStringLiteral("CreateEkstreStream(2000)"),
                           QStringLiteral("ReadTalep(5000)"), QStringLiteral("CreateStokStream(-1)"),
                           QStringLiteral("CreateEkstreStream(-1)"), QStringLiteral("StartSend()")}));
}

// Every case opens its own connection, because each is expected to end with one error reply and
// then a close by the server.
TEST(TcpTransport, WithoutTheKeyOrWithBrokenFramesTheConnectionEnds)
{
    InProcessServer server;
    firstHttpRequest(server);
    const quint16 port = server.hosting().tcpPort();
    struct Case {
        const char* name;
        QByteArray firstBytes;
        bool authenticateFirst;
        const char* error;
    };
    // The raw frames give their length explicitly, since they contain zero bytes at which a plain
    // C string would end. Two cases send five bytes and no payload, so the refusal cannot wait for
    // the payload to arrive. The AUTH frame with 2000 letters is small on the wire, being
    // compressed, and is refused for its inflated size.
    const Case cases[] = {
        {"wrong key", FrameCodec::encodeFrame("AUTH\twrong"), false, "missing or wrong API key"},
        {"call without AUTH", FrameCodec::encodeFrame("StartSend\n"), false, "missing or wrong API key"},
        // Before AUTH a peer learns nothing of the limits.
        {"AUTH frame over the cap", QByteArray("\x00\x01\x02\x00\x00", 5), false, "missing or wrong API key"},
        {"AUTH frame inflating over the cap", FrameCodec::encodeFrame("AUTH\t" + QByteArray(2000, 'k')), false,
         "missing or wrong API key"},
        {"unknown flags before AUTH", QByteArray("\x80\x01\x00\x00\x00x", 6), false, "missing or wrong API key"},
        {"unknown flags", QByteArray("\x80\x01\x00\x00\x00x", 6), true, "unknown frame flags"},
        {"corrupt zlib", QByteArray("\x01\x03\x00\x00\x00xyz", 8), true, "corrupt"},
        {"frame over the limit", QByteArray("\x00\xff\xff\xff\x7f", 5), true, "over the limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.onClient([&] {
            BlockingTcpClient client;
            ASSERT_TRUE(client.connectTo(port));
            if (c.authenticateFirst) {
                ASSERT_TRUE(client.authenticate(kTestKey)->ok);
            }
            client.sendRaw(c.firstBytes);
            const auto frame = client.readFrame();
            ASSERT_TRUE(frame.has_value());
            const auto reply = FrameCodec::decodeReply(frame->payload);
            ASSERT_TRUE(reply.has_value());
            EXPECT_FALSE(reply->ok);
            // The text depends on whether the peer has signed in: the same unknown flags give the
            // key error before AUTH and "unknown frame flags" after it.
            EXPECT_TRUE(reply->data.contains(c.error)) << reply->data.toStdString();
            // Checked after the reply is read: the error has to arrive before the connection
            // closes, so that the peer learns the reason.
            EXPECT_TRUE(client.closedByPeer());
        });
    }
    // None of the cases may reach the adapter, not even those that had authenticated.
    EXPECT_TRUE(server.probe().takeCalls().isEmpty());
}

// Without an adapter the two directions differ. An upload is answered with an error, so the sender
// knows that nothing took its document, while a download succeeds with empty data.
TEST(TcpTransport, UploadsWithoutAdapterFailToo)
{
    InProcessServer server(InProcessServer::Options{.withAdapter = false});
    firstHttpRequest(server);
    const quint16 port = server.hosting().tcpPort();
    server.onClient([&] {
        BlockingTcpClient client;
        ASSERT_TRUE(client.connectTo(port));
        ASSERT_TRUE(client.authenticate(kTestKey)->ok);
        const auto upload = client.call(QStringLiteral("ReadFatura"), {QStringLiteral("1")}, "doc");
        ASSERT_TRUE(upload.has_value());
        EXPECT_FALSE(upload->ok);
        EXPECT_EQ(upload->data, QByteArray("no ERP adapter"));
        const auto download = client.call(QStringLiteral("CreateCariStream"), {QStringLiteral("-1")});
        ASSERT_TRUE(download.has_value());
        EXPECT_TRUE(download->ok);
        EXPECT_TRUE(download->data.isEmpty());
    });
}

// Eight connections each send a frame that is cheap to send and costly to inflate, then one HTTP
// call is made. Instead of measuring time, which varies between machines, the test counts how many
// of the eight had their reply when the HTTP answer came.
TEST(TcpTransport, AnHttpCallIsAnsweredWhileCompressedFramesAreInflated)
{
    InProcessServer server;
    firstHttpRequest(server);
    const quint16 tcpPort = server.hosting().tcpPort();
    // 64 MiB of zeros, the most a frame may hold, sent as about 64 KiB.
    const QByteArray bomb = FrameCodec::encodeFrame(QByteArray(qsizetype(64) * 1024 * 1024, '\0'));
    constexpr int kBombs = 8;
    server.onClient([&] {
        std::vector<std::unique_ptr<QTcpSocket>> bombers;
        for (int i = 0; i < kBombs; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, tcpPort);
            ASSERT_TRUE(socket->waitForConnected(5000));
            socket->write(FrameCodec::encodeFrame("AUTH\t" + kTestKey));
            QByteArray accepted;
            // TCP may deliver the reply in pieces, so the loop collects six bytes before the
            // comparison, which fails if anything but one accepting reply came.
            while (accepted.size() < 6 && socket->waitForReadyRead(5000))
                accepted += socket->readAll();
            ASSERT_EQ(accepted, FrameCodec::encodeFrame(FrameCodec::encodeReply(true, {})));
            bombers.push_back(std::move(socket));
        }
        // All the frames are sent before the HTTP call, so the call arrives while the server still
        // has them to inflate. Connecting and signing in were done earlier to keep this stretch
        // short.
        for (auto& socket : bombers) {
            socket->write(bomb);
            socket->waitForBytesWritten(5000);
        }
        const HttpResult answer = BlockingHttpClient(server.httpPort()).call("GET", kPrefix + "StartSend", kTestKey);
        EXPECT_EQ(answer.status, 200);
        // bytesAvailable() knows only what the socket has already taken in, and no event loop runs
        // during this code. waitForReadyRead(0) picks up what has arrived without waiting for
        // more.
        const auto replied = [](QTcpSocket& socket) {
            return socket.bytesAvailable() > 0 || socket.waitForReadyRead(0);
        };
        const auto repliedBeforeTheAnswer =
            std::count_if(bombers.begin(), bombers.end(), [&](auto& s) { return replied(*s); });
        // Up to three of the eight may have finished by then, as they are inflated while the call
        // is served. Had the call queued behind them, most would have replied first.
        EXPECT_LT(repliedBeforeTheAnswer, kBombs / 2) << "the call waited for the frames to be inflated";
        // Each was inflated whole, and refused for want of a request line.
        for (auto& socket : bombers) {
            QByteArray reply;
            while (!reply.contains("UTF-8 line") && (socket->bytesAvailable() > 0 || socket->waitForReadyRead(30000)))
                reply += socket->readAll();
            EXPECT_TRUE(reply.contains("UTF-8 line")) << reply.toStdString();
        }
    });
    // Only the HTTP call is in the list: the inflated zeros were refused before any method was
    // dispatched.
    EXPECT_EQ(server.probe().takeCalls(), QStringList{QStringLiteral("StartSend()")});
}
