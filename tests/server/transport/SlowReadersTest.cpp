// Peers that send many requests at once and read the answers slowly: the
// server reads their requests only as their answers go out, so it holds a
// few answers at a time instead of one for each request, and every answer
// still comes whole (over TCP in order; the HTTP server answers pipelined
// remote calls as they finish).

#include "BlockingHttpClient.h"
#include "BlockingTcpClient.h"
#include "InProcessServer.h"
#include "ServerProcess.h"
#include "TestPorts.h"

#include "transport/FrameCodec.h"

#include <QDir>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>

using namespace vl::test;
using vl::server::FrameCodec;

namespace {

constexpr qsizetype kPipelinedFileSize = 256 * 1024;

bool waitUntilPipeliningServerListens(quint16 port)
{
    for (int i = 0; i < 500; ++i) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (socket.waitForConnected(2000))
            return true;
        QThread::msleep(10);
    }
    return false;
}

// The bodies of the first count HTTP answers the peer reads, in the order
// they come (fewer when no more come).
QList<QByteArray> readPipelinedAnswerBodies(QTcpSocket& socket, int count)
{
    QByteArray bytes;
    QList<QByteArray> bodies;
    qsizetype at = 0;
    while (bodies.size() < count) {
        const qsizetype headEnd = bytes.indexOf("\r\n\r\n", at);
        if (headEnd >= 0) {
            const QByteArray head = bytes.mid(at, headEnd - at).toLower();
            const qsizetype field = head.indexOf("content-length:");
            const qsizetype length =
                field < 0 ? 0 : head.mid(field + 15, head.indexOf('\r', field) - field - 15).trimmed().toLongLong();
            if (bytes.size() >= headEnd + 4 + length) {
                bodies.append(bytes.mid(headEnd + 4, length));
                at = headEnd + 4 + length;
                continue;
            }
        }
        if (!socket.bytesAvailable() && !socket.waitForReadyRead(15000))
            break;
        bytes += socket.readAll();
    }
    return bodies;
}

} // namespace

TEST(SlowReaders, PipelinedRequestsReadSlowlyKeepTheProgramsMemoryBounded)
{
    ServerProcess program;
    const quint16 port = reservedPortPair();
    ASSERT_NE(port, 0);
    program.writeSettings("[SERVER]\r\nPORT=" + QByteArray::number(port) + "\r\nAPIKEY=slow-readers-key\r\n");
    QDir(program.dir()).mkpath(QStringLiteral("www"));
    program.writeFile(QStringLiteral("www/page.html"), QByteArray(kPipelinedFileSize, '#'));
    program.releaseFreedMemoryAtOnce();
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForLog(QStringLiteral("Server Başladı")));
    ASSERT_TRUE(waitUntilPipeliningServerListens(port));
    const qint64 before = program.memoryKiB("VmHWM");
    ASSERT_GT(before, 0);

    constexpr int kRequests = 400; // a hundred megabytes of answers
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(peer.waitForConnected(5000));
    peer.write(QByteArray("GET /page.html HTTP/1.1\r\nHost: x\r\n\r\n").repeated(kRequests));
    while (peer.bytesToWrite() > 0 && peer.waitForBytesWritten(5000)) {
    }
    // Nothing is read for a while: a server reading every request now would
    // hold every answer.
    QThread::sleep(1);
    const QList<QByteArray> bodies = readPipelinedAnswerBodies(peer, kRequests);
    ASSERT_EQ(bodies.size(), kRequests) << "every answer comes";
    for (const QByteArray& body : bodies)
        ASSERT_EQ(body, QByteArray(kPipelinedFileSize, '#'));

    const qint64 after = program.memoryKiB("VmHWM");
    // All answers held at once would be 102,400 KiB.
    EXPECT_LT(after - before, 32 * 1024) << before << " KiB before, " << after << " KiB at most since";
    EXPECT_EQ(program.terminate(), 0);
}

TEST(SlowReaders, PipelinedCallsAreAllAnswered)
{
    InProcessServer server;
    constexpr int kCalls = 60;
    const QList<QByteArray> bodies = server.onClient([&] {
        QTcpSocket peer;
        peer.connectToHost(QHostAddress::LocalHost, server.httpPort());
        if (!peer.waitForConnected(5000))
            return QList<QByteArray>();
        QByteArray requests;
        for (int i = 1; i <= kCalls; ++i)
            requests += "GET " + kPrefix + "CreateEkstreStream/" + QByteArray::number(i * 50000)
                + " HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + kTestKey + "\r\n\r\n";
        peer.write(requests);
        peer.waitForBytesWritten(5000);
        // Each answer's body is i * 50,000 bytes: about 90 MB in all.
        return readPipelinedAnswerBodies(peer, kCalls);
    });
    ASSERT_EQ(bodies.size(), kCalls);
    QList<qsizetype> sizes;
    for (const QByteArray& body : bodies) {
        ASSERT_EQ(body, QByteArray(body.size(), 'E'));
        sizes.append(body.size());
    }
    std::sort(sizes.begin(), sizes.end());
    for (int i = 1; i <= kCalls; ++i)
        ASSERT_EQ(sizes.at(i - 1), i * 50000) << i;
}

TEST(SlowReaders, PipelinedTcpFramesAreAllAnsweredInOrder)
{
    InProcessServer server;
    constexpr int kCalls = 40;
    server.onClient([&] { return BlockingHttpClient(server.httpPort()).call("GET", kPrefix + "StartRead", kTestKey); });
    server.onClient([&] {
        BlockingTcpClient client;
        ASSERT_TRUE(client.connectTo(server.hosting().tcpPort()));
        ASSERT_TRUE(client.authenticate(kTestKey)->ok);
        QByteArray frames;
        for (int i = 1; i <= kCalls; ++i)
            frames += FrameCodec::encodeFrame(
                FrameCodec::encodeRequest(QStringLiteral("CreateEkstreStream"), {QString::number(i * 100000)}, {}));
        client.sendRaw(frames);
        for (int i = 1; i <= kCalls; ++i) {
            const auto frame = client.readFrame();
            ASSERT_TRUE(frame.has_value()) << i;
            const auto reply = FrameCodec::decodeReply(frame->payload);
            ASSERT_TRUE(reply.has_value()) << i;
            ASSERT_EQ(reply->data, QByteArray(i * 100000, 'E')) << i;
            QThread::msleep(2);
        }
    });
}
