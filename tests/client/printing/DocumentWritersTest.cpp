#include "GeneratorFixture.h"
#include "RecordingBluetooth.h"

#include "client/core/ClientTestSupport.h"
#include "client/printing/FileBluetoothManager.h"
#include "client/printing/TDocumentToBlueTooth.h"
#include "client/printing/TDocumentToStringList.h"
#include "core/Sleeper.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace vl::client {
namespace {

// The sleeper is global, so the fixture puts its recorder in for one test and takes it out again.
// The constructor body runs after the member initialisers, so pauses already exists there although
// it is declared further down.
class DocumentWritersTest : public ::testing::Test {
protected:
    DocumentWritersTest() { Sleeper::setInstance(pauses); }
    ~DocumentWritersTest() override { Sleeper::setInstance(nullptr); }

    test::ClientHome home{false};
    std::shared_ptr<RecordingSleeper> pauses = std::make_shared<RecordingSleeper>();
    test::RecordingSink sink;
    test::RecordingBluetooth bt;
    BluetoothDevice printer{QStringLiteral("P1"), QStringLiteral("00:11")};
};

TEST_F(DocumentWritersTest, LinesGoFoldedWithCrLfAndPauses)
{
    TDocumentToBlueTooth writer(bt, sink);
    writer.FDevice = printer;
    writer.FWaitTime = 7;
    // The three inputs cover the line clean-up: a line's own CR LF is dropped before one is added,
    // an empty line goes out as a single blank, and a line feed inside a line vanishes, so "a\nb"
    // becomes "ab".
    EXPECT_TRUE(writer.Write({QStringLiteral("ÇAY\r\n"), QString(), QStringLiteral("a\nb")}, 1));
    EXPECT_EQ(bt.sent, (QList<QByteArray>{"CAY\r\n", " \r\n", "ab\r\n"}));
    // Each of the three lines costs a pause of 10 and then the FWaitTime of 7; the 100 comes once,
    // at the end.
    EXPECT_EQ(pauses->pauses(), (QList<int>{10, 7, 10, 7, 10, 7, 100}));
    EXPECT_EQ(bt.events, (QStringList{"cancel", "connect spp plain", "close", "cancel"}));
    EXPECT_TRUE(sink.messages().isEmpty());
}

// Case is ignored but blanks are not: "serialport" matches and "Serial Port" does not. With no
// match the last service in the list is taken, here u3.
TEST_F(DocumentWritersTest, TheSerialPortServiceIsChosenWithoutRegardToCase)
{
    struct Case {
        const char* name;
        QList<BluetoothService> services;
        const char* connect;
    };
    const Case cases[] = {
        {"exact name wins over a spaced one",
         {{"Serial Port", "u1"}, {"serialport", "u2"}, {"Other", "u3"}},
         "connect u2 secure"},
        {"without one the last service", {{"Serial Port", "u1"}, {"Audio", "u3"}}, "connect u3 secure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::RecordingBluetooth local;
        local.serviceList = c.services;
        TDocumentToBlueTooth writer(local, sink);
        writer.FDevice = printer;
        writer.FSecure = true;
        writer.Write({QStringLiteral("x")}, 1);
        EXPECT_TRUE(local.events.contains(QString::fromLatin1(c.connect)));
    }
}

// Both refusals are silent: Write() returns false without sending a byte or showing a message,
// first with FDevice left unset and then with a device that offers no services.
TEST_F(DocumentWritersTest, NothingIsSentWithoutDeviceOrServices)
{
    TDocumentToBlueTooth noDevice(bt, sink);
    EXPECT_FALSE(noDevice.Write({QStringLiteral("x")}, 1));
    bt.serviceList.clear();
    TDocumentToBlueTooth noService(bt, sink);
    noService.FDevice = printer;
    EXPECT_FALSE(noService.Write({QStringLiteral("x")}, 1));
    EXPECT_TRUE(bt.sent.isEmpty());
    EXPECT_TRUE(sink.messages().isEmpty());
}

// With several copies asked for, a failed connect must end the whole job, otherwise the user would
// see the same message once for each copy. One connect event and one message prove that no later
// copy was tried.
TEST_F(DocumentWritersTest, AFailedConnectShowsOneMessageAndStopsTheCopies)
{
    bt.connectError = QStringLiteral("host down");
    TDocumentToBlueTooth writer(bt, sink);
    writer.FDevice = printer;
    test::TestGenerator g(home.dm());
    g.setPageSize(2, 5);
    g.FDocumentWriter = &writer;
    g.FKopyaSayisi = 3;
    g.FlushPage();
    EXPECT_EQ(sink.messages(), QStringList{"Hata: host down"});
    EXPECT_EQ(bt.events.count(QStringLiteral("connect spp plain")), 1);
    EXPECT_TRUE(bt.sent.isEmpty());
}

// failingSend counts from zero, so 1 lets the first line through and breaks the second. That gives
// two attempts but one sent line; the page's third line is never tried. The single connect and the
// absent copy pause show that the next copy was not begun either.
TEST_F(DocumentWritersTest, ASendErrorStopsThePageAndItsCopies)
{
    bt.failingSend = 1;
    TDocumentToBlueTooth writer(bt, sink);
    writer.FDevice = printer;
    test::TestGenerator g(home.dm());
    g.setPageSize(3, 5);
    g.FDocumentWriter = &writer;
    g.FKopyaSayisi = 2;
    g.FlushPage();
    EXPECT_EQ(sink.messages(), QStringList{"Hata: bağlantı koptu"});
    EXPECT_EQ(bt.sent.size(), 1);
    EXPECT_EQ(bt.sendAttempts, 2);
    EXPECT_EQ(bt.events.count(QStringLiteral("connect spp plain")), 1);
    EXPECT_FALSE(pauses->pauses().contains(TDocGenerator::kCopyPauseMs));
}

// FKopyaSayisi counts the copies beyond the first: with 1, the page of one line and four columns
// arrives twice, and the second does not replace the first.
TEST_F(DocumentWritersTest, TheStringListKeepsEveryCopy)
{
    TDocumentToStringList writer;
    test::TestGenerator g(home.dm());
    g.setPageSize(1, 4);
    g.FDocumentWriter = &writer;
    g.FKopyaSayisi = 1;
    g.FlushPage();
    EXPECT_EQ(writer.FStringList, (QStringList{"    ", "    "}));
}

// The same manager object first finds no file and later sees the one written here, so the file is
// looked up again after construction. Each device is a line with a name, a tab and an address; the
// line without a tab and the empty line are skipped, and the CR at a line's end is not part of the
// address.
TEST_F(DocumentWritersTest, FileAdapterIsOffWithoutItsFileAndListsItsDevices)
{
    FileBluetoothManager manager(home.folder());
    EXPECT_FALSE(manager.adapterOn());
    EXPECT_TRUE(manager.pairedDevices().isEmpty());

    QFile file(QDir(home.folder()).filePath(QStringLiteral("BLUETOOTH.TXT")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Zebra Yazıcı\ttcp:127.0.0.1:9100\r\nbroken line\n\nCapture\tfile:/tmp/x\n");
    file.close();
    EXPECT_TRUE(manager.adapterOn());
    const QList<BluetoothDevice> devices = manager.pairedDevices();
    ASSERT_EQ(devices.size(), 2);
    EXPECT_EQ(devices[0].name, QStringLiteral("Zebra Yazıcı"));
    EXPECT_EQ(devices[0].address, QStringLiteral("tcp:127.0.0.1:9100"));
    EXPECT_EQ(devices[1].name, QStringLiteral("Capture"));
    const QList<BluetoothService> services = manager.services(devices[0]);
    ASSERT_EQ(services.size(), 1);
    // Without a blank in it, this name is one the Bluetooth writer's service choice accepts as a
    // match.
    EXPECT_EQ(services[0].name, QStringLiteral("SerialPort"));
}

TEST_F(DocumentWritersTest, FileAdapterSendsThroughALoopbackSocket)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    FileBluetoothManager manager(home.folder());
    TDocumentToBlueTooth writer(manager, sink);
    writer.FDevice =
        BluetoothDevice{QStringLiteral("Net"), QStringLiteral("tcp:127.0.0.1:%1").arg(server.serverPort())};
    // Writing before the server accepts works in one thread, because the system completes the
    // connection for a listening socket and holds the bytes until they are read.
    ASSERT_TRUE(writer.Write({QStringLiteral("ÇAY"), QString()}, 1));
    ASSERT_TRUE(server.waitForNewConnection(30000));
    QTcpSocket* peer = server.nextPendingConnection();
    QByteArray received = peer->readAll();
    // TCP may deliver the bytes in pieces, so reading goes on until all 8 are there: 5 for
    // "CAY\r\n" and 3 for the blank line " \r\n".
    while (received.size() < 8 && peer->waitForReadyRead(30000))
        received += peer->readAll();
    EXPECT_EQ(received, QByteArray("CAY\r\n \r\n"));
    EXPECT_TRUE(sink.messages().isEmpty());
}

TEST_F(DocumentWritersTest, FileAdapterReportsARefusedConnection)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    const quint16 port = server.serverPort();
    // Listening first and then closing yields a port number that was just free, so connecting to
    // it is refused.
    server.close();
    FileBluetoothManager manager(home.folder());
    TDocumentToBlueTooth writer(manager, sink);
    writer.FDevice = BluetoothDevice{QStringLiteral("Net"), QStringLiteral("tcp:127.0.0.1:%1").arg(port)};
    EXPECT_FALSE(writer.Write({QStringLiteral("x")}, 1));
    ASSERT_EQ(sink.messages().size(), 1);
    EXPECT_TRUE(sink.messages().first().startsWith(QStringLiteral("Hata: ")));
}

// Each Write() opens the target anew, so the second must add to the first: a truncating open would
// leave only "S\r\n".
TEST_F(DocumentWritersTest, FileAdapterAppendsToAFile)
{
    const QString path = QDir(home.folder()).filePath(QStringLiteral("capture.prn"));
    FileBluetoothManager manager(home.folder());
    TDocumentToBlueTooth writer(manager, sink);
    writer.FDevice = BluetoothDevice{QStringLiteral("Cap"), QStringLiteral("file:") + path};
    ASSERT_TRUE(writer.Write({QStringLiteral("A")}, 1));
    ASSERT_TRUE(writer.Write({QStringLiteral("Ş")}, 1));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("A\r\nS\r\n"));
}

} // namespace
} // namespace vl::client
