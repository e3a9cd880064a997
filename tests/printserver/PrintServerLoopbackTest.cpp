// The print server over real TCP on loopback with the device's own client:
// replies, limits, refused peers, one print at a time.

#include "GuiApplication.h"
#include "PrintBlocksForTests.h"
#include "PrintServerFixture.h"

#include "printjob/PrintJobClient.h"
#include "printjob/PrintJobError.h"
#include "printjob/PrintJobWire.h"

#include <gtest/gtest.h>

#include <QTcpSocket>

#include <future>

using namespace vl;
using namespace vl::test;
using print::PrintCommandId;
using print::PrintJobClient;
using print::PrintJobError;

namespace {

// Each test gets its own fixture, so folder, log, port and recorded prints are not shared between
// tests. SetUp only writes the two templates; a test writes its settings first and then calls
// start() itself.
class PrintServerLoopback : public ::testing::Test {
protected:
    PrintServerFixture fixture;

    void SetUp() override
    {
        ensureGuiApplication();
        fixture.writeFile(QStringLiteral("Etiket.Fr3"),
                          PrintServerFixture::sampleTemplate(QStringLiteral("Etiket.Fr3")));
        fixture.writeFile(QStringLiteral("Fatura.Fr3"),
                          PrintServerFixture::sampleTemplate(QStringLiteral("Fatura.Fr3")));
    }

    // Reads the port at the moment of the call. Before start() the fixture reports port 0, so call
    // this only once the server runs.
    PrintJobClient client() const { return PrintJobClient(QStringLiteral("127.0.0.1"), fixture.port()); }

    // A raw connection: what it wrote, then everything the server sent until it closed.
    QByteArray exchangeRaw(const QByteArray& bytes)
    {
        // Filled on the worker thread and read here only after runAside has returned, so it needs
        // no lock.
        QByteArray received;
        fixture.runAside([&] {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, fixture.port());
            // A failed connection also gives an empty result, so a caller that expects no reply
            // has to check the log as well.
            if (!socket.waitForConnected(5000))
                return;
            socket.write(bytes);
            socket.waitForBytesWritten(5000);
            // Ends when the server closes, or after 20 s without data. Bytes that arrive together
            // with the close are picked up by the last readAll below.
            while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(20000))
                received += socket.readAll();
            received += socket.readAll();
        });
        return received;
    }
};

} // namespace

TEST_F(PrintServerLoopback, RepliesWithTheSizeThenPrints)
{
    fixture.start();
    const QByteArray block = faturaBlock(1);
    // A document is 3008 bytes plus 568 for each line, so one line makes 3576.
    ASSERT_EQ(block.size(), 3576);
    qint64 reply = 0;
    fixture.runAside([&] { reply = client().send(PrintCommandId::PrintFatura, block); });
    EXPECT_EQ(reply, 3576);
    // The reply comes before the printing, so the print has to be waited for even though send()
    // has returned.
    ASSERT_TRUE(PrintServerFixture::processUntil(
        [&] { return fixture.logContains(QStringLiteral("printed on recording:Ofis (1 page(s), 1 copy)")); }));
    EXPECT_EQ(fixture.output().printed().size(), 1u);
    EXPECT_TRUE(fixture.logContains(QStringLiteral("PRINTFATURA from 127.0.0.1: 3576 bytes received")));
}

TEST_F(PrintServerLoopback, OneConnectionCarriesManyJobsAndSizeZeroGetsNoReply)
{
    fixture.start();
    const QByteArray label = etiketBlock({etiket(QStringLiteral("S-1"), QStringLiteral("8691234567890"), 1, 8, 1)});
    // Four things in one stream: a lower-case command with size 0, an unknown line, then a real
    // command with one label of 2084 bytes. Only the last may be answered.
    const QByteArray raw = "printetiket\r\n0\r\nHELLO\r\nPRINTETIKET\r\n2084\r\n" + label;
    QByteArray received;
    fixture.runAside([&] {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, fixture.port());
        socket.waitForConnected(5000);
        socket.write(raw);
        // The connection stays open for more jobs, so the loop counts bytes instead of waiting for
        // a close. Replies come in order: one for the job of size 0 would stand first and spoil
        // the comparison.
        while (received.size() < 8 && socket.waitForReadyRead(20000))
            received += socket.readAll();
    });
    EXPECT_EQ(received, print::printReply(2084)) << "one reply: the job of size 0 has none";
    ASSERT_TRUE(PrintServerFixture::processUntil([&] { return fixture.output().printed().size() == 1; }));
    EXPECT_TRUE(fixture.logContains(QStringLiteral("PRINTETIKET from 127.0.0.1: dropped, the size is 0")));
}

TEST_F(PrintServerLoopback, LimitsCloseTheConnectionWithoutAReply)
{
    fixture.writeSettings("[GENEL]\r\nMAXBLOCKMB=1\r\n");
    fixture.start();
    // Far below the 20 s that exchangeRaw waits, so it is the server that ends the silent case.
    fixture.server().listener().setIdleMs(300);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* logged;
    };
    // The first case promises 3576 bytes and sends 100. The second is one byte over 1 MB (1048576)
    // and sends no block, so the size line alone must be enough to refuse it. The last has 5000
    // characters and no line end.
    const Case cases[] = {
        {"a silent peer", "PRINTFATURA\r\n3576\r\n" + QByteArray(100, 'x'), "nothing arrived for 0.3 s"},
        {"a block over the limit", "PRINTFATURA\r\n1048577\r\n", "larger than the limit of 1048576 bytes"},
        {"a size that is not a number", "PRINTFATURA\r\n12x\r\n", "is not a number"},
        {"an endless line", QByteArray(5000, 'A'), "a line longer than 4096 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(exchangeRaw(c.bytes).isEmpty());
        EXPECT_TRUE(PrintServerFixture::processUntil([&] { return fixture.logContains(QLatin1String(c.logged)); }));
    }
    EXPECT_TRUE(fixture.output().printed().empty());
}

TEST_F(PrintServerLoopback, PeersOutsideTheAllowedClientsAreRefused)
{
    fixture.writeSettings("[GENEL]\r\nALLOWEDCLIENTS=10.9.9.0/24, yazici\r\n");
    fixture.start();
    bool failed = false;
    fixture.runAside([&] {
        PrintJobClient c = client();
        c.setTimeouts(5000, 5000);
        // Caught inside the worker, because runAside would otherwise rethrow the error on the main
        // thread and end the test there.
        try {
            c.send(PrintCommandId::PrintFatura, faturaBlock(1));
        } catch (const PrintJobError&) {
            failed = true;
        }
    });
    EXPECT_TRUE(failed);
    EXPECT_TRUE(fixture.logContains(QStringLiteral("Connection from 127.0.0.1 refused")));
    EXPECT_TRUE(fixture.logContains(QStringLiteral("\"yazici\" is neither an address nor a subnet")));
    EXPECT_TRUE(fixture.output().printed().empty());

    // The settings are read for every connection; a bad entry is told once per change.
    const auto warnings = [&](const char* entry) {
        return fixture.logLines()
            .filter(QStringLiteral("\"%1\" is neither an address nor a subnet").arg(QLatin1String(entry)))
            .size();
    };
    // The second refusal is logged, but the unchanged bad entry is not reported again.
    exchangeRaw("PRINTFATURA\r\n");
    EXPECT_TRUE(PrintServerFixture::processUntil(
        [&] { return fixture.logLines().filter(QStringLiteral("Connection from 127.0.0.1 refused")).size() == 2; }));
    EXPECT_EQ(warnings("yazici"), 1);
    // A changed list is noticed without a restart. Two more connections bring the refusals to 2 +
    // 2 = 4, while "ofis" is reported once and "yazici" stays at one.
    fixture.writeSettings("[GENEL]\r\nALLOWEDCLIENTS=10.9.9.0/24, ofis\r\n");
    exchangeRaw("PRINTFATURA\r\n");
    exchangeRaw("PRINTFATURA\r\n");
    EXPECT_TRUE(PrintServerFixture::processUntil(
        [&] { return fixture.logLines().filter(QStringLiteral("Connection from 127.0.0.1 refused")).size() == 4; }));
    EXPECT_EQ(warnings("ofis"), 1);
    EXPECT_EQ(warnings("yazici"), 1);
}

TEST_F(PrintServerLoopback, AJobTheDeviceCutsShortIsLogged)
{
    fixture.start();
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* logged;
    };
    // The first case ends inside the block, so the log must give both counts, 100 of 3576. The
    // second ends after the command, when no size is known yet.
    const Case cases[] = {
        {"mid-block", "PRINTFATURA\r\n3576\r\n" + QByteArray(100, 'x'),
         "PRINTFATURA from 127.0.0.1: dropped, the device closed the connection after 100 of 3576 bytes"},
        {"before the size", "PRINTETIKET\r\n",
         "PRINTETIKET from 127.0.0.1: dropped, the device closed the connection before its size line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixture.runAside([&] {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, fixture.port());
            socket.waitForConnected(5000);
            socket.write(c.bytes);
            socket.waitForBytesWritten(5000);
            socket.disconnectFromHost();
            // The socket may already be closed when disconnectFromHost returns, and Qt does not
            // allow waiting for a disconnect in that state.
            if (socket.state() != QAbstractSocket::UnconnectedState)
                socket.waitForDisconnected(5000);
        });
        EXPECT_TRUE(PrintServerFixture::processUntil([&] { return fixture.logContains(QLatin1String(c.logged)); }))
            << fixture.logLines().join('\n').toStdString();
    }
    EXPECT_TRUE(fixture.output().printed().empty());
}

TEST_F(PrintServerLoopback, TwoConnectionsNeverPrintAtTheSameTime)
{
    fixture.start();
    // Must come before the first job is sent, or that job could finish before the second one
    // arrives.
    fixture.output().hold();
    const QByteArray block = faturaBlock(1);
    auto send = [&] { return client().send(PrintCommandId::PrintFatura, block); };
    // Not runAside, which would return only when the send is done; here two sends overlap while
    // this thread handles events.
    std::future<qint64> first = std::async(std::launch::async, send);
    // The second job is sent only when the first is inside print(), so it is certain which one
    // holds the printer.
    ASSERT_TRUE(PrintServerFixture::processUntil([&] { return fixture.output().started() == 1; }));
    std::future<qint64> second = std::async(std::launch::async, send);
    // The second job is answered (the reply precedes printing) but waits for the report.
    ASSERT_TRUE(PrintServerFixture::processUntil(
        [&] { return second.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(second.get(), 3576);
    // Expected to time out, so the result is ignored. The 300 ms give a wrongly started second
    // print time to show up in started().
    PrintServerFixture::processUntil([&] { return fixture.output().started() > 1; }, 300);
    EXPECT_EQ(fixture.output().started(), 1);
    fixture.output().release();
    EXPECT_EQ(first.get(), 3576);
    ASSERT_TRUE(PrintServerFixture::processUntil([&] { return fixture.output().printed().size() == 2; }));
    // The peak over the whole run, so an overlap after release() would be seen too.
    EXPECT_EQ(fixture.output().mostAtOnce(), 1);
}

TEST_F(PrintServerLoopback, AClientWhoseServerHasGoneFailsInTime)
{
    fixture.start();
    // Taken while the server runs. After stop() nothing listens on this port, so the connection
    // itself must fail.
    const quint16 port = fixture.port();
    fixture.stop();
    bool failed = false;
    fixture.runAside([&] {
        PrintJobClient c(QStringLiteral("127.0.0.1"), port);
        c.setTimeouts(2000, 2000);
        try {
            c.send(PrintCommandId::PrintEtiket, QByteArray(2084, '\0'));
        } catch (const PrintJobError& e) {
            // Any other PrintJobError leaves failed at false: the message has to begin with the
            // text for a failed connection.
            failed = e.message().startsWith(QStringLiteral("Print Server'a bağlantı Hatası\r"));
        }
    });
    EXPECT_TRUE(failed);
}
