// The adapter queue is the adapter lock: however many calls arrive at once,
// one adapter operation runs at a time; the store-served downloads never
// wait for it; and devices asking for a whole download while it is read
// share the read after it.

#include "BlockingHttpClient.h"
#include "InProcessServer.h"

#include "wire/MethodCatalogue.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpSocket>

#include <future>
#include <vector>

using namespace vl::test;

namespace {

// The server runs on this thread: serves it until work, done elsewhere, ends.
template <typename T>
void serveUntilReady(const std::future<T>& work)
{
    while (work.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Starts every call on a thread of its own at once and serves until all are answered.
std::vector<HttpResult> concurrently(InProcessServer& server,
                                     const std::vector<std::pair<QByteArray, QByteArray>>& calls)
{
    std::vector<std::future<HttpResult>> pending;
    for (const auto& [verb, path] : calls)
        pending.push_back(std::async(std::launch::async, [&server, verb, path] {
            return BlockingHttpClient(server.httpPort())
                .call(verb, kPrefix + path, kTestKey, verb == "POST" ? "doc" : "");
        }));
    std::vector<HttpResult> results;
    for (auto& p : pending) {
        serveUntilReady(p);
        results.push_back(p.get());
    }
    return results;
}

} // namespace

TEST(AdapterLock, SixteenConcurrentCallsEnterTheAdapterOneAtATime)
{
    InProcessServer server;
    std::vector<std::pair<QByteArray, QByteArray>> calls;
    for (int i = 0; i < 16; ++i)
        // Downloads of different customers: the same download asked for at
        // once would share one read.
        calls.emplace_back(i % 2 ? QByteArray("POST") : QByteArray("GET"),
                           i % 2 ? QByteArray("%22ReadFatura%22/1")
                                 : "CreateEkstreStream/" + QByteArray::number(i + 1));
    const std::vector<HttpResult> results = concurrently(server, calls);
    for (const HttpResult& r : results)
        EXPECT_EQ(r.status, 200) << r.body.toStdString() << r.error.toStdString();
    EXPECT_EQ(server.probe().takeCalls().size(), 16);
    std::lock_guard guard(server.probe().lock);
    EXPECT_EQ(server.probe().maxInside, 1);
}

TEST(AdapterLock, WholeDownloadsAskedForDuringTheirReadShareTheReadAfterIt)
{
    InProcessServer server;
    server.probe().closeGate();
    auto first = std::async(std::launch::async, [&server] {
        return BlockingHttpClient(server.httpPort()).call("GET", kPrefix + "CreateKasalarStream", kTestKey);
    });
    auto atGate = std::async(std::launch::async, [&server] { server.probe().waitUntilAtGate(); });
    serveUntilReady(atGate);

    std::vector<std::future<HttpResult>> later;
    for (int i = 0; i < 3; ++i)
        later.push_back(std::async(std::launch::async, [&server] {
            return BlockingHttpClient(server.httpPort()).call("GET", kPrefix + "CreateKasalarStream", kTestKey);
        }));
    // Serves the three requests until they wait for the read held at the gate.
    QElapsedTimer serving;
    serving.start();
    while (serving.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    server.probe().openGate();

    std::vector<HttpResult> results;
    for (auto* call : {&first, &later[0], &later[1], &later[2]}) {
        serveUntilReady(*call);
        results.push_back(call->get());
    }
    for (const HttpResult& r : results) {
        EXPECT_EQ(r.status, 200) << r.error.toStdString();
        EXPECT_EQ(r.body, results.front().body);
    }
    // The read under way when they asked is none of theirs; the three share
    // the one after it (a request slower to arrive than the serving above
    // would make a third).
    const qsizetype reads = server.probe().takeCalls().count(QStringLiteral("CreateKasalarStream()"));
    EXPECT_GE(reads, 2);
    EXPECT_LE(reads, 3);
}

TEST(AdapterLock, StoreServedDownloadsAreAnsweredWhileTheAdapterIsBusy)
{
    InProcessServer server;
    server.probe().closeGate();
    auto longCall = std::async(std::launch::async, [&server] {
        return BlockingHttpClient(server.httpPort()).call("GET", kPrefix + "CreateKasalarStream", kTestKey);
    });
    // Serve until the adapter is inside the long call.
    auto atGate = std::async(std::launch::async, [&server] { server.probe().waitUntilAtGate(); });
    serveUntilReady(atGate);

    // Were these queued behind the adapter, they would time out here.
    const std::vector<HttpResult> store = concurrently(
        server,
        {{"GET", "CreateDizaynStream"}, {"GET", "CreateBolgeCarilerStream/-1"}, {"GET", "CreateProtokolStream/-1"}});
    for (const HttpResult& r : store)
        EXPECT_EQ(r.status, 200) << r.error.toStdString();
    EXPECT_NE(longCall.wait_for(std::chrono::milliseconds(0)), std::future_status::ready);

    server.probe().openGate();
    serveUntilReady(longCall);
    const HttpResult r = longCall.get();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, QByteArray("CreateKasalarStream"));
}

TEST(AdapterLock, AClientHangingUpDuringItsCallLeavesTheServerServing)
{
    InProcessServer server;
    server.probe().closeGate();
    auto hangUp = std::async(std::launch::async, [&server] {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, server.httpPort());
        socket.waitForConnected(5000);
        socket.write("GET " + kPrefix
                     + "CreateKasalarStream HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer test-key\r\n\r\n");
        socket.waitForBytesWritten(5000);
        server.probe().waitUntilAtGate();
        socket.abort();
    });
    serveUntilReady(hangUp);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5); // the server sees the hang-up
    server.probe().openGate();

    const HttpResult after = server.onClient(
        [&] { return BlockingHttpClient(server.httpPort()).call("GET", kPrefix + "StartSend", kTestKey); });
    EXPECT_EQ(after.status, 200);
    EXPECT_EQ(after.body, QByteArray("StartSend"));
}
