// A demo device prepared against the real vlServer program serving a small
// generated 4M1A back office: the salespeople the back office was generated
// with sign in on the device with the passwords the demo prints, the
// administrator with the demo's password; the secrets are not in the
// settings file in clear; a second preparation refreshes the device without
// losing what it holds; the demo's print layouts and label templates reach
// the device through the download, with its print server and file printer;
// and what cannot work is refused with a reason.

#include "demodevice/DemoDevice.h"
#include "TestPorts.h"
#include "demodevice/DemoDeviceCommandLine.h"

#include "ServerProcess.h"
#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientSettings.h"
#include "client/printing/FileBluetoothManager.h"
#include "client/printing/PrintLayoutTexts.h"
#include "client/shell/LoginLogic.h"
#include "demoerp/DemoBackOffice.h"
#include "demoprint/DemoPrintLayouts.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

using vl::client::ClientSettings;
using vl::client::LoginLogic;
using vl::client::TvlDM;
using vl::tools::DemoDevice;
using vl::tools::DemoDeviceCommandLine;
using Kind = LoginLogic::Result::Kind;

// The server's settings and the device's options both use this key. One test searches the device's
// settings file for the plain text of the key and the password, so both must be strings that would
// not turn up there by chance.
const QString kApiKey = QStringLiteral("demo-device-test-key");
const QString kAdminPassword = QStringLiteral("Yonetici-42");

// Tries to connect up to 500 times. A refused attempt fails quickly, which makes about 10 seconds
// of pauses in all; if every attempt runs into its 200 ms limit, it takes about 110 seconds before
// false is returned.
bool listening(quint16 port)
{
    for (int i = 0; i < 500; ++i) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (socket.waitForConnected(200))
            return true;
        QThread::msleep(20);
    }
    return false;
}

// The back office and the server are made once and shared by the suite, while m_device is new for
// each test, because gtest builds a fixture object per test. A test may therefore do what it likes
// to its device, but what it changes on the server is seen by the tests after it.
class DemoDeviceTest : public ::testing::Test {
protected:
    // The order matters: the database must exist before the server is started with its path, and
    // the print layouts are written into the server's folder before the start too.
    static void SetUpTestSuite()
    {
        s_erp = std::make_unique<QTemporaryDir>();
        vl::tools::DemoErpOptions options;
        options.customers = 25;
        options.stockCards = 15;
        options.salespeople = 2;
        options.seed = 7;
        const QString database = s_erp->filePath(QStringLiteral("DEMO.FDB"));
        s_summary = vl::tools::DemoBackOffice::create(database, options);

        s_server = std::make_unique<vl::test::ServerProcess>();
        s_port = vl::test::reservedPortPair();
        s_written = vl::tools::DemoPrintLayouts::write(s_server->dir());
        s_server->writeSettings("[SERVER]\r\nPORT=" + QByteArray::number(s_port) + "\r\nAPIKEY=" + kApiKey.toUtf8()
                                + "\r\n[GENEL]\r\nERP=4M1A\r\n[DATABASE]\r\nDATABASE=" + database.toUtf8()
                                + "\r\nUSER=SYSDBA\r\n");
        ASSERT_TRUE(s_server->start({QStringLiteral("-U")}));
        // The log line comes first and the connection second, so the tests begin only when the
        // port really accepts a peer.
        ASSERT_TRUE(s_server->waitForLog(QStringLiteral("Server Başladı"), 60000));
        ASSERT_TRUE(listening(s_port));
    }

    // The program is stopped before the folder holding its database is removed. The check for null
    // covers a setup that failed before the server object was made.
    static void TearDownTestSuite()
    {
        if (s_server)
            s_server->terminate();
        s_server.reset();
        s_erp.reset();
    }

    // Gives options that work as they stand, so a test changes only the field it is about. The
    // address, the print server and the printer file keep their defaults.
    DemoDevice::Options options(const QString& home) const
    {
        DemoDevice::Options o;
        o.home = home;
        o.port = s_port;
        o.apiKey = kApiKey;
        o.adminPassword = kAdminPassword;
        return o;
    }

    // A new device checks the vehicle's kilometre reading at a salesperson's
    // first sign-in of the day; the demo tells its users to type one.
    static Kind signIn(const QString& home, const QString& user, const QString& password,
                       const QString& kilometre = QStringLiteral("1500"))
    {
        // Both objects are new at each call, so nothing carries over from one sign-in to the next
        // but what is stored in the home folder.
        TvlDM dm(home);
        LoginLogic login(dm);
        login.prepareShow();
        return login.signIn(user, password, kilometre, false, false).kind;
    }

    static inline std::unique_ptr<QTemporaryDir> s_erp;
    static inline std::unique_ptr<vl::test::ServerProcess> s_server;
    static inline vl::tools::DemoErpSummary s_summary;
    static inline quint16 s_port = 0;
    // Kept from the first write, because a later write into the same folder reports zero rows and
    // no templates.
    static inline vl::tools::DemoPrintLayouts::Written s_written;
    QTemporaryDir m_device;
};

// Covers the whole way of a login: the back office generates it, the server hands it out, the
// preparation stores it, and the sign-in reads it from the device. Each right password is paired
// with a wrong one, so a sign-in that accepted anything would fail the test.
TEST_F(DemoDeviceTest, ThePrintedLoginsWorkOnThePreparedDevice)
{
    ASSERT_EQ(s_summary.salespeople.size(), 2);
    const QString home = m_device.filePath(QStringLiteral("device"));
    const DemoDevice::Result result = DemoDevice::prepare(options(home));
    EXPECT_TRUE(result.databaseCreated);
    EXPECT_TRUE(result.adminPasswordSet);
    EXPECT_EQ(result.customers, s_summary.customers);
    EXPECT_EQ(result.stockCards, s_summary.stockCards);

    for (const vl::tools::DemoSalesperson& p : s_summary.salespeople) {
        SCOPED_TRACE(p.userName.toStdString());
        EXPECT_TRUE(result.salespeople.contains(p.userName));
        // The right password comes first and brings the kilometre reading, 1500 by default. That
        // stored reading is what lets the sign-in with an empty reading further down succeed.
        EXPECT_EQ(signIn(home, p.userName, p.password), Kind::Salesperson);
        EXPECT_EQ(signIn(home, p.userName, p.password + QStringLiteral("x")), Kind::Refused);
    }
    // The reading of the day is stored, so it is not asked again.
    const vl::tools::DemoSalesperson& first = s_summary.salespeople.first();
    EXPECT_EQ(signIn(home, first.userName, first.password, QString()), Kind::Salesperson);
    EXPECT_EQ(signIn(home, QStringLiteral("ADMIN"), kAdminPassword), Kind::Administrator);
    EXPECT_EQ(signIn(home, QStringLiteral("ADMIN"), QStringLiteral("wrong")), Kind::Refused);

    ClientSettings settings(ClientSettings::fileIn(home));
    ASSERT_TRUE(settings.load());
    // options() sets no address, so this is the default one.
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("SERVERIP"), QString()), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("PORT"), QString()), QString::number(s_port));
    // The settings object gives the key back in clear, so it is stored in a form that can be
    // turned back. The bytes of the same file, read directly below, must not show it or the
    // administrator's password.
    EXPECT_EQ(settings.apiKey(), kApiKey);
    QFile file(settings.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_FALSE(text.contains(kApiKey.toUtf8()));
    EXPECT_FALSE(text.contains(kAdminPassword.toUtf8()));
}

// Prepares one home twice, with a row added and another administrator password given in between.
// The first preparation creates the database and sets the password; the second must report neither
// and leave both the row and the old password in place.
TEST_F(DemoDeviceTest, ARefreshKeepsTheDevicesDataAndItsAdministratorPassword)
{
    const QString home = m_device.filePath(QStringLiteral("device"));
    DemoDevice::prepare(options(home));
    {
        // A collection written on the device and not yet sent.
        TvlDM dm(home);
        // The braces around this block destroy the TvlDM before the second preparation works on
        // the same database.
        dm.ConnectToDB(dm.databasePath());
        dm.ExecQ(QStringLiteral("INSERT INTO TBLCARIGIRIS (KARTNO, TARIH, CARIID, TUTARI, ENTEGRE) VALUES "
                                "(1, '2020-01-02 10:00:00', 1, 125.5, 0)"),
                 false);
    }

    DemoDevice::Options again = options(home);
    // Differs from the first password on purpose: with the same one, the sign-ins below could not
    // tell whether it had been replaced.
    again.adminPassword = QStringLiteral("another one");
    const DemoDevice::Result result = DemoDevice::prepare(again);
    EXPECT_FALSE(result.databaseCreated);
    EXPECT_FALSE(result.adminPasswordSet);
    EXPECT_EQ(result.customers, s_summary.customers);

    TvlDM dm(home);
    dm.ConnectToDB(dm.databasePath());
    // The count is 1 only if the row is still there and still has ENTEGRE = 0. A row that was
    // deleted, copied or marked otherwise would change it.
    EXPECT_EQ(dm.GetDBValue(QStringLiteral("SELECT COUNT(*) FROM TBLCARIGIRIS WHERE ENTEGRE = 0"), 0).toInt(), 1);
    EXPECT_EQ(signIn(home, QStringLiteral("ADMIN"), kAdminPassword), Kind::Administrator);
    EXPECT_EQ(signIn(home, QStringLiteral("ADMIN"), again.adminPassword), Kind::Refused);
    const vl::tools::DemoSalesperson& p = s_summary.salespeople.first();
    EXPECT_EQ(signIn(home, p.userName, p.password), Kind::Salesperson);
}

// Follows the layouts from the server's folder through the download into the device's tables, then
// checks the two printer settings that the preparation leaves in the home folder.
TEST_F(DemoDeviceTest, TheDemosPrintLayoutsAndLabelTemplatesReachTheDeviceThroughTheDownload)
{
    using vl::tools::DemoPrintLayouts;
    EXPECT_EQ(s_written.layoutRows, DemoPrintLayouts::items().size());
    EXPECT_EQ(
        s_written.templates,
        (QStringList{QStringLiteral("EAN8.COD"), QStringLiteral("EAN13.COD"), QStringLiteral("GENELBARKOD.COD")}));
    // Every document kind, the collection receipt and both lists.
    EXPECT_EQ(DemoPrintLayouts::layoutNumbers(), (QList<int>{0, 1, 2, 3, 4, 6, 5, 998, 999}));
    // A second start keeps what the store and the folder hold.
    const DemoPrintLayouts::Written again = DemoPrintLayouts::write(s_server->dir());
    EXPECT_EQ(again.layoutRows, 0);
    EXPECT_TRUE(again.templates.isEmpty());

    const QString home = m_device.filePath(QStringLiteral("device"));
    // Only this test sets the print server and the printer file; the checks of PRINTSERVERIP and
    // of the paired printer at the end depend on them.
    DemoDevice::Options o = options(home);
    o.printServer = QStringLiteral("127.0.0.1");
    o.bluetoothPrinterFile = m_device.filePath(QStringLiteral("printer.txt"));
    DemoDevice::prepare(o);

    TvlDM dm(home);
    dm.ConnectToDB(dm.databasePath());
    // Compares the number of rows for each layout and not just the total, so a row filed under the
    // wrong layout number is noticed as well.
    for (const int prnType : DemoPrintLayouts::layoutNumbers()) {
        SCOPED_TRACE(prnType);
        int expected = 0;
        for (const DemoPrintLayouts::Item& item : DemoPrintLayouts::items())
            expected += item.prnType == prnType ? 1 : 0;
        EXPECT_EQ(dm.GetDBValue(QStringLiteral("SELECT COUNT(*) FROM TBLPRINTER WHERE PRNTYPE = :T"), 0,
                                {{QStringLiteral("T"), prnType}})
                      .toInt(),
                  expected);
    }
    // One row is compared in full to show that its text arrives unchanged, including the run of
    // spaces before the colon, which a trimmed or simplified copy would lose.
    EXPECT_EQ(
        dm.GetDBValue(QStringLiteral("SELECT PRNDATA FROM TBLPRINTER WHERE PRNTYPE = 5 AND ISLEM = 45"), QString())
            .toString(),
        QStringLiteral("Toplam      : (1,2,12,2)"));
    // A column name cannot be a bound parameter in SQL, so it is put into the text with arg(); the
    // names come from this fixed list.
    for (const char* column : {"EAN8", "EAN13", "DIGER"}) {
        SCOPED_TRACE(column);
        EXPECT_TRUE(dm.GetDBValue(QStringLiteral("SELECT %1 FROM TBLBARKODPRINT").arg(QLatin1String(column)), QString())
                        .toString()
                        .contains(QStringLiteral("<SATISFIYAT1>")));
    }
    dm.disconnect();

    ClientSettings settings(ClientSettings::fileIn(home));
    ASSERT_TRUE(settings.load());
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("PRINTSERVERIP"), QString()), QStringLiteral("127.0.0.1"));
    // The manager is given nothing but the home folder, so the printer it finds must have been
    // recorded there by the preparation.
    const vl::client::FileBluetoothManager bluetooth(home);
    ASSERT_TRUE(bluetooth.adapterOn());
    ASSERT_EQ(bluetooth.pairedDevices().size(), 1);
    EXPECT_EQ(bluetooth.pairedDevices().first().name, QStringLiteral("Demo Yazıcı"));
}

// Each case spoils one field of options that otherwise work, so the refusal can only come from
// that field. All cases share one home, as none of them is expected to finish.
TEST_F(DemoDeviceTest, WhatCannotWorkIsRefusedWithAReason)
{
    const QString home = m_device.filePath(QStringLiteral("device"));
    struct Case {
        const char* name;
        std::function<void(DemoDevice::Options&)> change;
        const char* reason;
    };
    // A port set aside for the test on which nothing is started, so a connection to it finds no
    // server.
    const quint16 nobody = vl::test::reservedPortPair();
    // The first four are refused for the option itself, and a value of blanks counts as missing.
    // The last two have well-formed options and fail only in dealing with the server, so both give
    // the same Turkish message, "could not be completed".
    const std::vector<Case> cases = {
        {"no home", [](DemoDevice::Options& o) { o.home.clear(); }, "no home folder"},
        {"no port", [](DemoDevice::Options& o) { o.port = 0; }, "not a TCP port"},
        {"no key", [](DemoDevice::Options& o) { o.apiKey = QStringLiteral(" "); }, "no API key"},
        {"blank password", [](DemoDevice::Options& o) { o.adminPassword = QStringLiteral("  "); },
         "administrator password"},
        {"wrong key", [](DemoDevice::Options& o) { o.apiKey = QStringLiteral("not the key"); }, "tamamlanamadı"},
        {"no server", [nobody](DemoDevice::Options& o) { o.port = nobody; }, "tamamlanamadı"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DemoDevice::Options o = options(home);
        c.change(o);
        try {
            DemoDevice::prepare(o);
            // Reached only if prepare did not throw. ADD_FAILURE does not stop the test, so the
            // remaining cases still run.
            ADD_FAILURE() << "prepared";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(DemoPrintLayoutsTest, EveryDocumentPrintsItsTimeWholeAfterItsLabel)
{
    // The header's time ("hh:nn") goes out with its label through the item's width.
    int times = 0;
    for (const vl::tools::DemoPrintLayouts::Item& item : vl::tools::DemoPrintLayouts::items()) {
        if (item.islem != 10)
            continue;
        SCOPED_TRACE(item.prnType);
        ++times;
        // The stored design text is parsed and formatted with the client's own functions, so the
        // test sees what the device would print. "Saat: 14:35" takes 11 characters, and an item
        // narrower than that would lose the end of the time.
        const vl::client::TPrinterLineData field = vl::client::ParseDesignItem(item.prnData, nullptr);
        const QString printed =
            vl::client::FormatField(field, field.B + QStringLiteral("14:35") + field.N, false, true);
        EXPECT_TRUE(printed.contains(QStringLiteral("Saat: 14:35"))) << printed.toStdString();
    }
    // Without this the test would pass with nothing checked if no item matched the filter above.
    EXPECT_GT(times, 0);
}

// Starts from one complete command line and derives each faulty one from it, so every case has a
// single thing wrong.
TEST(DemoDeviceCommandLineTest, ReadsItsOptionsAndRefusesWhatIsMissing)
{
    const QStringList full = {QStringLiteral("vl-demo-device"),
                              QStringLiteral("--home"),
                              QStringLiteral("d"),
                              QStringLiteral("--port"),
                              QStringLiteral("14530"),
                              QStringLiteral("--api-key-file"),
                              QStringLiteral("k"),
                              QStringLiteral("--admin-password-file"),
                              QStringLiteral("p")};
    const DemoDeviceCommandLine ok(full);
    ASSERT_TRUE(ok.ok()) << ok.error().toStdString();
    EXPECT_EQ(ok.home(), QStringLiteral("d"));
    EXPECT_EQ(ok.port(), 14530);
    // No --address was given, so this is the default; the other four options have to be present,
    // as the cases below show.
    EXPECT_EQ(ok.address(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(ok.apiKeyFile(), QStringLiteral("k"));
    EXPECT_EQ(ok.adminPasswordFile(), QStringLiteral("p"));

    struct Case {
        QStringList arguments;
        const char* error;
    };
    // Removes an option together with its value: for --port both "--port" and "14530" go. The
    // option must be in the full list, since indexOf would otherwise give -1.
    const auto without = [&full](const QString& option) {
        QStringList a = full;
        const qsizetype i = a.indexOf(option);
        a.remove(i, 2);
        return a;
    };
    // The full line already has a valid --port 14530, so the bad ones added after it must be
    // refused even though a good one came first. 70000 is above 65535, the highest port, and "+1"
    // is refused for its sign. In the last case --address ends the line, with nothing left to be
    // its value.
    const std::vector<Case> cases = {
        {without(QStringLiteral("--home")), "--home DIR is required"},
        {without(QStringLiteral("--port")), "--port N is required"},
        {without(QStringLiteral("--api-key-file")), "--api-key-file FILE is required"},
        {without(QStringLiteral("--admin-password-file")), "--admin-password-file FILE is required"},
        {full + QStringList{QStringLiteral("--port"), QStringLiteral("70000")}, "--port takes a number"},
        {full + QStringList{QStringLiteral("--port"), QStringLiteral("+1")}, "--port takes a number"},
        {full + QStringList{QStringLiteral("--key"), QStringLiteral("x")}, "unknown option --key"},
        {full + QStringList{QStringLiteral("--address")}, "--address needs a value"},
    };
    for (const Case& c : cases) {
        const DemoDeviceCommandLine line(c.arguments);
        EXPECT_FALSE(line.ok()) << c.arguments.join(QLatin1Char(' ')).toStdString();
        // Only the beginning is compared, so the message may go on with more detail.
        EXPECT_TRUE(line.error().startsWith(QLatin1String(c.error))) << line.error().toStdString();
    }
    // Help is recognised without any of the required options.
    EXPECT_TRUE(DemoDeviceCommandLine({QStringLiteral("vl-demo-device"), QStringLiteral("--help")}).helpRequested());
}

} // namespace
