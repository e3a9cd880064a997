// The device's side of a print job against a real loopback listener.

#include "GuiApplication.h"
#include "LoopbackPrintServer.h"
#include "TestPorts.h"

#include "printjob/PrintJobClient.h"
#include "printjob/PrintJobError.h"

#include <gtest/gtest.h>

using namespace vl::print;
using vl::test::LoopbackPrintServer;

namespace {

class PrintJobClientTest : public ::testing::Test {
protected:
    void SetUp() override { vl::test::ensureGuiApplication(); }
};

// Counts 0 to 250 and starts again. The period of 251 is prime, so it never lines up with a
// power-of-two buffer size, and a chunk that is lost, doubled or shifted changes the bytes.
QByteArray sampleBlock(int size)
{
    QByteArray b;
    for (int i = 0; i < size; ++i)
        b.append(char(i % 251));
    return b;
}

} // namespace

TEST_F(PrintJobClientTest, SendsOneJobAndReturnsTheReply)
{
    LoopbackPrintServer server;
    PrintJobClient client(QStringLiteral("127.0.0.1"), server.port());
    const QByteArray block = sampleBlock(3576);
    EXPECT_EQ(client.send(PrintCommandId::PrintFatura, block), 3576);
    EXPECT_EQ(client.send(PrintCommandId::PrintEtiket, block.left(2084)), 2084);
    EXPECT_EQ(client.sendDepoHareket(QStringLiteral("Merkez"), QStringLiteral("Araç 1"), QStringLiteral("Şükrü"),
                                     block.left(420)),
              420);
    // The server stores a job before it replies, so once the three calls have returned their sizes
    // the list is complete.
    const auto jobs = server.jobs();
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs[0].command->id, PrintCommandId::PrintFatura);
    EXPECT_EQ(jobs[0].block, block);
    EXPECT_EQ(jobs[1].command->id, PrintCommandId::PrintEtiket);
    EXPECT_EQ(jobs[2].command->id, PrintCommandId::PrintDepoHareket);
    // One question mark for the one letter shows that the client replaced it before sending. Sent
    // as UTF-8, ç would be two bytes and read back as two marks.
    EXPECT_EQ(jobs[2].cikisDepo, QStringLiteral("Ara? 1"));
    EXPECT_EQ(jobs[2].personel, QStringLiteral("Şükrü"));
}

TEST_F(PrintJobClientTest, FailuresCarryTheDeviceMessage)
{
    LoopbackPrintServer stalled(LoopbackPrintServer::Mode::Stall);
    const quint16 closedPort = vl::test::reservedPort();
    struct Case {
        const char* name;
        quint16 port;
    };
    // The first case has no listener to connect to; the second connects and hands over its job,
    // then gets no reply. Both must end in the same kind of error.
    const Case cases[] = {{"nobody listening", closedPort}, {"a server that never answers", stalled.port()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintJobClient client(QStringLiteral("127.0.0.1"), c.port);
        client.setTimeouts(5000, 300);
        try {
            client.send(PrintCommandId::PrintFatura, sampleBlock(3008));
            ADD_FAILURE() << "the job was taken as sent";
        } catch (const PrintJobError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Print Server'a bağlantı Hatası\r"))) << e.what();
            // The prefix above is 31 characters long with its \r, so a longer message has some
            // detail after it.
            EXPECT_GT(e.message().size(), 31);
        }
    }
}
