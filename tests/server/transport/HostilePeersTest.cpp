// Peers that would hold what the server has: connections that never finish
// their request head (or, over TCP, their AUTH frame), bodies (or frames
// after AUTH) that come too slowly, kept-alive connections left idle, and
// more connections than the limit. Each is closed or refused, and a device
// that calls then is served.

#include "BlockingHttpClient.h"
#include "BlockingTcpClient.h"
#include "InProcessServer.h"

#include "transport/FrameCodec.h"

#include "wire/MethodCatalogue.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>

#include <gtest/gtest.h>

using namespace vl::test;
using namespace std::chrono_literals;
using vl::server::FrameCodec;

namespace {

const QByteArray kStartSend = "GET " + kPrefix + "StartSend HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + kTestKey;

InProcessServer::Options limits(std::chrono::milliseconds head, std::chrono::milliseconds idle,
                                int maxConnections = vl::server::ConnectionLimits::kDefaultMaxConnections)
{
    InProcessServer::Options options;
    options.limits.headTimeout = head;
    options.limits.idleTimeout = idle;
    options.limits.maxConnections = maxConnections;
    return options;
}

// A raw connection, on the client's thread; nullptr when it cannot connect.
std::unique_ptr<QTcpSocket> connectTo(quint16 port)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    if (!socket->waitForConnected(5000))
        return nullptr;
    return socket;
}

void send(QTcpSocket& socket, const QByteArray& bytes)
{
    socket.write(bytes);
    socket.waitForBytesWritten(5000);
}

// Whether the server ends the connection within a generous wait.
bool closedByServer(QTcpSocket& socket)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
        if (socket.state() == QAbstractSocket::UnconnectedState)
            return true;
        if (socket.waitForReadyRead(100))
            socket.readAll();
    }
    return socket.state() == QAbstractSocket::UnconnectedState;
}

// Everything the server sends until it closes the connection, or until it
// has been silent for a while.
QByteArray readUntilClosed(QTcpSocket& socket, int silenceMs = 5000)
{
    QByteArray all;
    while (socket.waitForReadyRead(silenceMs))
        all += socket.readAll();
    return all + socket.readAll();
}

int statusOf(const QByteArray& response)
{
    return response.startsWith("HTTP/1.1 ") ? response.mid(9, 3).toInt() : 0;
}

// One call of a device; true when it was served.
bool deviceIsServed(quint16 port)
{
    return BlockingHttpClient(port).call("GET", kPrefix + "StartSend", kTestKey).status == 200;
}

// A stock count as a device sends it: what comes at once (the head, or the
// frame's header and request line), then the stream.
struct PacedUpload {
    QByteArray head;
    QByteArray stream;
};

PacedUpload httpUpload(qint64 length)
{
    return {"POST " + kPrefix + "%22ReadSayim%22/AMBAR HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + kTestKey
                + "\r\nContent-Length: " + QByteArray::number(length) + "\r\n\r\n",
            QByteArray(length, 's')};
}

// Sent as it is: at most 1024 bytes of payload are never compressed.
PacedUpload tcpUpload(qint64 length)
{
    const QByteArray line = "ReadSayim\tAMBAR\n";
    const QByteArray frame = FrameCodec::encodeFrame(line + QByteArray(length, 's'));
    const qsizetype head = frame.size() - length;
    return {frame.first(head), frame.sliced(head)};
}

// Sends the head, then the stream one byte a second, until the server
// closes the connection or the whole stream should have come by due; true
// when the server closed it.
bool closedWhileDribbling(QTcpSocket& socket, const PacedUpload& upload, std::chrono::milliseconds due)
{
    send(socket, upload.head);
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(due).count() + 1;
    for (qsizetype i = 0; i < qMin<qsizetype>(seconds, upload.stream.size()); ++i) {
        send(socket, upload.stream.mid(i, 1));
        if (socket.state() != QAbstractSocket::ConnectedState || socket.waitForDisconnected(1000))
            return true;
    }
    return false;
}

// Sends the head, then the stream 100 bytes every 100 ms, and returns the
// answer.
QByteArray answerAtPace(QTcpSocket& socket, const PacedUpload& upload)
{
    send(socket, upload.head);
    for (qsizetype i = 0; i < upload.stream.size(); i += 100) {
        send(socket, upload.stream.mid(i, 100));
        QThread::msleep(100);
    }
    return socket.waitForReadyRead(5000) ? socket.readAll() : QByteArray();
}

} // namespace

TEST(HostilePeers, HeadsNotWholeInTimeAreClosedAndADeviceIsServedThen)
{
    InProcessServer server(limits(300ms, 60s));
    const quint16 port = server.httpPort();
    server.onClient([&] {
        std::vector<std::unique_ptr<QTcpSocket>> peers;
        for (int i = 0; i < 20; ++i) {
            peers.push_back(connectTo(port));
            ASSERT_NE(peers.back(), nullptr);
            send(*peers.back(), kStartSend.first(30));
        }
        peers.push_back(connectTo(port)); // says nothing at all
        for (auto& peer : peers)
            EXPECT_TRUE(closedByServer(*peer));

        // A head that keeps coming a byte at a time is no whole head either.
        auto dribbler = connectTo(port);
        bool closed = false;
        for (qsizetype i = 0; i < kStartSend.size() && !closed; ++i) {
            send(*dribbler, kStartSend.mid(i, 1));
            closed = dribbler->waitForDisconnected(100);
        }
        EXPECT_TRUE(closed) << "the head was sent whole before the server closed";

        EXPECT_TRUE(deviceIsServed(port));
    });
    const QStringList closings = server.logLines().filter(QStringLiteral("no whole request head within 0.3 s"));
    EXPECT_EQ(closings.size(), 1) << "reported once a minute, not once a connection";
}

TEST(HostilePeers, AnIdleConnectionIsClosedButNotWhileItsAnswerIsOwed)
{
    InProcessServer server(limits(300ms, 600ms));
    const quint16 port = server.httpPort();
    server.onClient([&] {
        auto device = connectTo(port);
        send(*device, kStartSend + "\r\n\r\n");
        ASSERT_TRUE(device->waitForReadyRead(5000));
        EXPECT_EQ(statusOf(device->readAll()), 200);
        EXPECT_TRUE(closedByServer(*device)) << "kept alive, then left idle";

        server.probe().closeGate();
        auto waiting = connectTo(port);
        send(*waiting,
             "GET " + kPrefix + "CreateKasalarStream HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + kTestKey
                 + "\r\n\r\n");
        server.probe().waitUntilAtGate();
        EXPECT_FALSE(waiting->waitForDisconnected(1500)) << "the answer is owed: neither limit counts";
        server.probe().openGate();
        ASSERT_TRUE(waiting->waitForReadyRead(5000));
        EXPECT_EQ(statusOf(waiting->readAll()), 200);
    });
    EXPECT_TRUE(server.logLines().filter(QStringLiteral("no whole request head")).isEmpty())
        << "closing an idle connection is routine, not worth a log line";
}

TEST(HostilePeers, TheSurplusOverTheConnectionLimitIsRefusedAtOnceOnBothTransports)
{
    InProcessServer server(limits(60s, 60s, 3));
    const quint16 port = server.httpPort();
    server.onClient([&] {
        ASSERT_TRUE(deviceIsServed(port)); // starts the TCP transport too
        // The device's connection counts until the server has seen it close;
        // until then one of the held ones is the refused one.
        std::vector<std::unique_ptr<QTcpSocket>> held;
        QByteArray refusal;
        for (int attempt = 0; attempt < 50 && refusal.isEmpty(); ++attempt) {
            held.clear();
            for (int i = 0; i < 3; ++i)
                held.push_back(connectTo(port));
            auto surplus = connectTo(port);
            ASSERT_NE(surplus, nullptr);
            // A refusal comes at once; an admitted surplus hears nothing.
            const QByteArray answer = readUntilClosed(*surplus, 1000);
            const bool heldAllKept = std::all_of(held.begin(), held.end(), [](const auto& h) {
                return h && !h->waitForReadyRead(0) && h->state() == QAbstractSocket::ConnectedState;
            });
            if (heldAllKept)
                refusal = answer;
            else
                QThread::msleep(100);
        }
        EXPECT_EQ(statusOf(refusal), 503);
        EXPECT_TRUE(refusal.contains("too many connections")) << refusal.toStdString();

        BlockingTcpClient tcp;
        ASSERT_TRUE(tcp.connectTo(server.hosting().tcpPort()));
        const auto frame = tcp.readFrame();
        ASSERT_TRUE(frame.has_value());
        const auto reply = FrameCodec::decodeReply(frame->payload);
        ASSERT_TRUE(reply.has_value());
        EXPECT_FALSE(reply->ok);
        EXPECT_TRUE(reply->data.contains("too many connections"));
        EXPECT_TRUE(tcp.closedByPeer());

        held.clear();
        bool served = false;
        for (int attempt = 0; attempt < 50 && !served; ++attempt) {
            served = deviceIsServed(port);
            if (!served)
                QThread::msleep(100);
        }
        EXPECT_TRUE(served) << "once the held connections closed";
    });
    EXPECT_EQ(server.logLines().filter(QStringLiteral("connection refused: 3 connections are open")).size(), 1);
}

TEST(HostilePeers, ATcpPeerWithoutAuthInTimeIsClosedAndAnIdleOneToo)
{
    InProcessServer server(limits(300ms, 600ms));
    const quint16 port = server.httpPort();
    server.onClient([&] {
        ASSERT_TRUE(deviceIsServed(port));
        const quint16 tcpPort = server.hosting().tcpPort();
        auto silent = connectTo(tcpPort);
        auto halfAuth = connectTo(tcpPort);
        send(*halfAuth, FrameCodec::encodeFrame("AUTH\t" + kTestKey).first(7));
        EXPECT_TRUE(closedByServer(*silent));
        EXPECT_TRUE(closedByServer(*halfAuth));

        BlockingTcpClient device;
        ASSERT_TRUE(device.connectTo(tcpPort));
        ASSERT_TRUE(device.authenticate(kTestKey)->ok);
        const auto call = device.call(QStringLiteral("StartRead"), {});
        ASSERT_TRUE(call.has_value());
        EXPECT_TRUE(call->ok);
        EXPECT_TRUE(device.closedByPeer()) << "left idle after its call";
    });
    EXPECT_EQ(server.logLines().filter(QStringLiteral("no whole AUTH frame within 0.3 s")).size(), 1);
}

TEST(HostilePeers, ABodyComingAByteASecondIsClosedWithinItsBoundAndOneAtADevicesPaceIsServed)
{
    InProcessServer::Options options = limits(60s, 60s);
    options.limits.bodyGrace = 1s;
    options.limits.bodyFloorRate = 100;
    InProcessServer server(options);
    const quint16 port = server.httpPort();
    // Whole, a body of length bytes is due this long after its first byte.
    const auto due = [&](qint64 length) { return options.limits.bodyGrace + length * 1000ms / 100; };
    server.onClient([&] {
        ASSERT_TRUE(deviceIsServed(port)); // starts the TCP transport too
        const quint16 tcpPort = server.hosting().tcpPort();

        auto http = connectTo(port);
        EXPECT_TRUE(closedWhileDribbling(*http, httpUpload(200), due(200)));
        auto tcp = connectTo(tcpPort);
        send(*tcp, FrameCodec::encodeFrame("AUTH\t" + kTestKey));
        ASSERT_TRUE(tcp->waitForReadyRead(5000));
        ASSERT_TRUE(FrameCodec::decodeReply(tcp->readAll().sliced(5))->ok);
        EXPECT_TRUE(closedWhileDribbling(*tcp, tcpUpload(200), due(200)));

        // Ten times the floor, and longer than the grace.
        http = connectTo(port);
        EXPECT_EQ(statusOf(answerAtPace(*http, httpUpload(1000))), 200);
        tcp = connectTo(tcpPort);
        send(*tcp, FrameCodec::encodeFrame("AUTH\t" + kTestKey));
        ASSERT_TRUE(tcp->waitForReadyRead(5000));
        ASSERT_TRUE(FrameCodec::decodeReply(tcp->readAll().sliced(5))->ok);
        const QByteArray answer = answerAtPace(*tcp, tcpUpload(1000));
        ASSERT_GT(answer.size(), 5);
        EXPECT_TRUE(FrameCodec::decodeReply(answer.sliced(5))->ok) << answer.toStdString();
    });
    const QStringList lines = server.logLines();
    EXPECT_EQ(lines.filter(QStringLiteral("sent its body too slowly")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("a frame came too slowly")).size(), 1);
    EXPECT_EQ(server.probe().takeCalls().filter(QStringLiteral("ReadSayim")).size(), 2)
        << "the two at a device's pace, neither of the slow ones";
}
