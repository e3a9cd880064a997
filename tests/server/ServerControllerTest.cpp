// Start-up and shut-down of the server without its window: which adapter is
// created and how it is prepared, when HTTP starts, and what the log says.

#include "BlockingHttpClient.h"
#include "RecordingAdapter.h"
#include "ServerProcess.h"
#include "TestPorts.h"

#include "Notifier.h"
#include "RemoteHosting.h"
#include "ServerController.h"
#include "core/ServerLog.h"
#include "remote/AdapterHost.h"

#include "secrets/SecretBox.h"
#include "settings/IniFile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <future>

using vl::ServerLog;
using namespace vl::server;
using vl::test::AdapterProbe;
using vl::test::RecordingAdapter;

namespace {

struct RecordingNotifier : Notifier {
    QStringList infos;
    QStringList errors;
    void information(const QString& text) override { infos.append(text); }
    void error(const QString& text) override { errors.append(text); }
};

class ServerControllerTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::shared_ptr<AdapterProbe> probe = std::make_shared<AdapterProbe>();
    AdapterRegistry registry;
    RecordingNotifier notifier;
    std::unique_ptr<ServerLog> log;

    void SetUp() override
    {
        auto p = probe;
        registry.add(QStringLiteral("4M1A"),
                     [p](const QString& exeDir) { return std::make_unique<RecordingAdapter>(exeDir, p); });
        registry.add(QStringLiteral("VEGA"), [](const QString&) -> std::unique_ptr<TvlUniversalDataMod> {
            throw AdapterError(QStringLiteral("vendor library missing"));
        });
        log = std::make_unique<ServerLog>(dir.filePath(QStringLiteral("vlServer.log")));
    }

    void writeSettings(const QByteArray& ini)
    {
        QFile f(dir.filePath(QStringLiteral("VELMORA.DAT")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }

    std::unique_ptr<ServerController> controller(const QStringList& arguments = {})
    {
        ServerCommandLine cl = ServerCommandLine::parse(QStringList{QStringLiteral("vlServer")} + arguments,
                                                        {QStringLiteral("offscreen"), {}, {}, dir.path()});
        cl.setProgramFile(QCoreApplication::applicationFilePath());
        return std::make_unique<ServerController>(cl, registry, *log, notifier);
    }

    QStringList logMessages() const
    {
        QFile f(dir.filePath(QStringLiteral("vlServer.log")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList messages;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            messages.append(line.section(QLatin1Char('>'), 2));
        return messages;
    }
};

} // namespace

TEST_F(ServerControllerTest, AdapterIsConnectedAndPreparedOnItsThread)
{
    struct Case {
        QStringList arguments;
        QStringList calls;
    };
    for (const Case& c :
         {Case{{}, {QStringLiteral("ConnectToDB()")}},
          Case{{QStringLiteral("-U")}, {QStringLiteral("ConnectToDB()"), QStringLiteral("checkExtraTable()")}},
          Case{{QStringLiteral("-D"), QStringLiteral("-U")}, {QStringLiteral("ConnectToDB()")}}}) {
        writeSettings("[GENEL]\nERP=4m1a\n[SERVER]\nPORT=0\nREADCONNECTIONS=0\n");
        auto server = controller(c.arguments);
        ASSERT_EQ(server->start(), ServerController::Outcome::Running);
        EXPECT_EQ(probe->takeCalls(), c.calls);
        ASSERT_NE(server->adapter(), nullptr);
        bool useAracYukleme = true;
        server->adapter()->run([&](TvlUniversalDataMod& a) { useAracYukleme = a.UseAracYukleme(); });
        EXPECT_FALSE(useAracYukleme);
        EXPECT_EQ(server->hosting(), nullptr) << "PORT 0 leaves HTTP off";
        server->stop();
        EXPECT_NE(probe->destroyedOn, std::thread::id());
        EXPECT_NE(probe->destroyedOn, std::this_thread::get_id());
    }
    EXPECT_FALSE(logMessages().contains(QStringLiteral("Server Başladı")));
    EXPECT_EQ(logMessages().back(), QStringLiteral("Server Durduruldu"));
    EXPECT_TRUE(notifier.errors.isEmpty());
}

TEST_F(ServerControllerTest, TheDownloadsReadConnectionsAreConnectedAsTheAdapterWithoutTheTableCheck)
{
    const int byCores = std::clamp(QThread::idealThreadCount(), 1, 8);
    struct Case {
        QByteArray setting;
        int readers;
        bool warned;
    };
    const auto warnings = [this] {
        const QStringList messages = logMessages();
        return messages.filter(QStringLiteral("READCONNECTIONS")).size();
    };
    for (const Case& c :
         {Case{"", byCores, false}, Case{"READCONNECTIONS=0\n", 0, false}, Case{"READCONNECTIONS=3\n", 3, false},
          Case{"READCONNECTIONS=drei\n", byCores, true}, Case{"READCONNECTIONS=65\n", byCores, true}}) {
        SCOPED_TRACE(c.setting.constData());
        writeSettings("[GENEL]\nERP=4m1a\n[SERVER]\nPORT=0\n" + c.setting);
        const qsizetype warnedBefore = warnings();
        auto server = controller({QStringLiteral("-U")});
        ASSERT_EQ(server->start(), ServerController::Outcome::Running);
        ASSERT_EQ(server->adapter()->readerCount(), std::size_t(c.readers));
        for (std::size_t reader = 0; reader < server->adapter()->readerCount(); ++reader) {
            bool useAracYukleme = true;
            server->adapter()->read([&](TvlUniversalDataMod& a) { useAracYukleme = a.UseAracYukleme(); }, reader);
            EXPECT_FALSE(useAracYukleme);
        }
        const QStringList calls = probe->takeCalls();
        EXPECT_EQ(calls.count(QStringLiteral("ConnectToDB()")), 1 + c.readers);
        EXPECT_EQ(calls.count(QStringLiteral("checkExtraTable()")), 1);
        EXPECT_EQ(warnings() - warnedBefore, c.warned ? 1 : 0);
        server->stop();
    }
}

TEST_F(ServerControllerTest, AnErpThatCannotBeServedEndsTheProgram)
{
    struct Case {
        QByteArray erp;
        const char* reason;
    };
    for (const Case& c :
         {Case{"SAP", "Unknown ERP kind \"SAP\""}, Case{"logo", "The ERP adapter LOGO cannot be created"},
          Case{"Vega", "The ERP adapter VEGA cannot be created: vendor library missing"}}) {
        writeSettings("[GENEL]\nERP=" + c.erp + "\n[SERVER]\nPORT=1453\n");
        auto server = controller();
        EXPECT_EQ(server->start(), ServerController::Outcome::Fatal) << c.erp.constData();
        EXPECT_TRUE(server->fatalError().contains(QLatin1String(c.reason))) << server->fatalError().toStdString();
        EXPECT_EQ(server->hosting(), nullptr);
        EXPECT_TRUE(logMessages().contains(server->fatalError()));
    }
}

TEST_F(ServerControllerTest, ConnectionFailureIsShownAndHttpStaysOff)
{
    writeSettings("[GENEL]\nERP=4M1A\n[SERVER]\nPORT=1453\n");
    probe->throwOnConnect = true;
    auto server = controller({QStringLiteral("-U")});
    EXPECT_EQ(server->start(), ServerController::Outcome::Halted);
    EXPECT_EQ(notifier.errors, QStringList{QStringLiteral("cannot reach the ERP database")});
    EXPECT_EQ(probe->takeCalls(), QStringList{QStringLiteral("ConnectToDB()")})
        << "no table check after a failed connect";
    EXPECT_EQ(server->hosting(), nullptr);
    EXPECT_FALSE(logMessages().contains(QStringLiteral("Server Başladı")));
}

TEST_F(ServerControllerTest, AnAdapterLeftWithoutADatabaseCannotServe)
{
    writeSettings("[GENEL]\nERP=4M1A\n[SERVER]\nPORT=1453\n");
    probe->leaveUnconnected = true;
    auto server = controller({QStringLiteral("-U")});
    EXPECT_EQ(server->start(), ServerController::Outcome::Halted);
    ASSERT_EQ(notifier.errors.size(), 1);
    EXPECT_TRUE(notifier.errors.front().contains(QStringLiteral("did not connect to a database")))
        << notifier.errors.front().toStdString();
    EXPECT_EQ(probe->takeCalls(), QStringList{QStringLiteral("ConnectToDB()")}) << "no table check without a database";
    EXPECT_EQ(server->hosting(), nullptr);
    EXPECT_FALSE(logMessages().contains(QStringLiteral("Server Başladı")));
}

TEST_F(ServerControllerTest, APortThatIsNoWholeNumberFrom1To65535IsShownInTurkish)
{
    for (const char* port : {"abc", "", "70000", "-5", "12.5"}) {
        SCOPED_TRACE(port);
        notifier.errors.clear();
        writeSettings("[SERVER]\nPORT=" + QByteArray(port) + "\n");
        auto server = controller();
        EXPECT_EQ(server->start(), ServerController::Outcome::Halted);
        ASSERT_EQ(notifier.errors.size(), 1);
        EXPECT_TRUE(notifier.errors.front().contains(
            QStringLiteral("[SERVER] PORT \"%1\" geçerli bir port değil").arg(QString::fromLatin1(port))))
            << notifier.errors.front().toStdString();
        EXPECT_EQ(server->hosting(), nullptr);
        EXPECT_FALSE(logMessages().contains(QStringLiteral("Server Başladı")));
    }
}

TEST_F(ServerControllerTest, HttpStartsAndTheTcpPortIsReadAtTheFirstRequest)
{
    const quint16 httpPort = vl::test::reservedPortPair();
    const quint16 changedPort = vl::test::reservedPortPair();
    ASSERT_NE(httpPort, 0);
    writeSettings("[SERVER]\nPORT=" + QByteArray::number(httpPort) + "\n");
    auto server = controller();
    ASSERT_EQ(server->start(), ServerController::Outcome::Running);
    ASSERT_NE(server->hosting(), nullptr);
    EXPECT_EQ(server->hosting()->httpPort(), httpPort);
    EXPECT_TRUE(logMessages().contains(QStringLiteral("Server Başladı")));
    EXPECT_EQ(server->adapter(), nullptr);

    // The key was generated and stored protected.
    vl::IniFile settings(dir.filePath(QStringLiteral("VELMORA.DAT")));
    settings.load();
    const QString stored = settings.value(QStringLiteral("SERVER"), QStringLiteral("APIKEY"));
    ASSERT_TRUE(vl::SecretBox::isProtected(stored));
    const QByteArray key = vl::SecretBox(vl::SecretBox::keyFileFor(settings.path())).reveal(stored).toUtf8();

    // PORT changed after start: HTTP keeps its port, TCP takes the new one + 1.
    settings.setValue(QStringLiteral("SERVER"), QStringLiteral("PORT"), QString::number(changedPort));
    settings.save();
    auto reply = std::async(std::launch::async, [&] {
        return vl::test::BlockingHttpClient(httpPort).call("GET", "/datasnap/rest/TvlServerMethods/StartSend", key);
    });
    while (reply.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(reply.get().status, 200);
    EXPECT_TRUE(server->hosting()->tcpListening());
    EXPECT_EQ(server->hosting()->tcpPort(), changedPort + 1);

    server->stop();
    EXPECT_EQ(logMessages().back(), QStringLiteral("Server Durduruldu"));
    QTcpServer again;
    EXPECT_TRUE(again.listen(QHostAddress::Any, httpPort)) << "the port is free again after stop";
}

TEST_F(ServerControllerTest, TakenPortIsLoggedWithoutAMessageAndHaltsTheStart)
{
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::Any, 0));
    writeSettings("[SERVER]\nPORT=" + QByteArray::number(holder.serverPort()) + "\nAPIKEY=k\n");
    auto server = controller();
    EXPECT_EQ(server->start(), ServerController::Outcome::Halted);
    EXPECT_EQ(server->hosting(), nullptr);
    const QStringList messages = logMessages();
    const qsizetype started = messages.indexOf(QStringLiteral("Server Başladı"));
    ASSERT_GE(started, 0);
    ASSERT_GT(messages.size(), started + 1);
    EXPECT_TRUE(messages.at(started + 1).startsWith(QStringLiteral("Server Hatası: ")))
        << messages.at(started + 1).toStdString();
    EXPECT_TRUE(notifier.errors.isEmpty()) << "no message box for a taken port";
}
