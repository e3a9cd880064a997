// Floods of refusals from peers without the key, over HTTP (calls without
// a body, and uploads refused from their heads) and over TCP (wrong AUTH
// frames): each kind leaves one line at once, the rest is counted, and the
// counts of the kind's lines add up to the refusals, written when the
// interval is over or at shut-down, without another refusal.

#include "BlockingHttpClient.h"
#include "BlockingTcpClient.h"
#include "InProcessServer.h"
#include "ThrottledLines.h"

#include <QThread>

#include <gtest/gtest.h>

#include <chrono>

using namespace vl::test;
using namespace std::chrono_literals;

namespace {

const QString kHttpKind = QStringLiteral("refused (401): missing or wrong API key");
const QString kTcpKind = QStringLiteral("connection refused: missing or wrong API key");

struct Flood {
    int calls = 0;   // GET calls with a wrong key, on one kept-alive connection
    int uploads = 0; // POST uploads with a wrong key, refused from their heads
    int auths = 0;   // TCP connections with a wrong AUTH frame
};

// Starts the TCP transport with a first call, then floods; every refusal
// must come back as such.
void flood(InProcessServer& server, const Flood& f)
{
    server.onClient([&] {
        ASSERT_EQ(BlockingHttpClient(server.httpPort()).call("GET", kPrefix + "StartRead", kTestKey).status, 200);
        BlockingHttpClient http(server.httpPort());
        for (int i = 0; i < f.calls; ++i)
            ASSERT_EQ(http.call("GET", kPrefix + "StartSend", "guess" + QByteArray::number(i)).status, 401);
        for (int i = 0; i < f.uploads; ++i)
            ASSERT_EQ(http.call("POST", kPrefix + "%22ReadTalep%22", "guess", "body").status, 401);
        for (int i = 0; i < f.auths; ++i) {
            BlockingTcpClient tcp;
            ASSERT_TRUE(tcp.connectTo(server.hosting().tcpPort()));
            const auto refused = tcp.authenticate("guess" + QByteArray::number(i));
            ASSERT_TRUE(refused.has_value());
            ASSERT_FALSE(refused->ok);
        }
    });
}

} // namespace

TEST(RefusalFloods, EachKindLeavesOneLineAndTheRestIsReportedAtShutDown)
{
    InProcessServer server(InProcessServer::Options{.refusalReportInterval = std::chrono::hours(1)});
    const qsizetype before = server.logLines().size();
    flood(server, Flood{.calls = 2000, .uploads = 200, .auths = 500});
    const QStringList during = server.logLines().mid(before);
    // One line for the TCP transport starting, one per kind.
    EXPECT_EQ(during.size(), 3) << during.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(refusalsReported(during, kHttpKind), 1);
    EXPECT_EQ(refusalsReported(during, kTcpKind), 1);
    EXPECT_TRUE(server.probe().takeCalls().contains(QStringLiteral("StartRead()")));

    server.stop();
    const QStringList all = server.logLines().mid(before);
    EXPECT_EQ(all.size(), during.size() + 2);
    EXPECT_EQ(refusalsReported(all, kHttpKind), 2200);
    EXPECT_EQ(refusalsReported(all, kTcpKind), 500);
}

TEST(RefusalFloods, TheCountIsReportedWhenTheIntervalIsOverWithoutAnotherRefusal)
{
    InProcessServer server(InProcessServer::Options{.refusalReportInterval = 200ms});
    flood(server, Flood{.calls = 300, .uploads = 30, .auths = 100});
    // The flood is over: only the interval's timer can report the rest.
    for (int waited = 0; waited < 15000 && refusalsReported(server.logLines(), kHttpKind) < 330; waited += 10)
        server.onClient([] { QThread::msleep(10); });
    for (int waited = 0; waited < 15000 && refusalsReported(server.logLines(), kTcpKind) < 100; waited += 10)
        server.onClient([] { QThread::msleep(10); });
    EXPECT_EQ(refusalsReported(server.logLines(), kHttpKind), 330);
    EXPECT_EQ(refusalsReported(server.logLines(), kTcpKind), 100);
}
