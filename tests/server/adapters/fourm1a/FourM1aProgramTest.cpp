// The real vlServer program with [GENEL] ERP=4M1A on a generated back
// office: started with "-U", it adds the server's extra tables to the
// Firebird database and serves downloads over HTTP.

#include "FourM1aTestServer.h"
#include "ServerProcess.h"
#include "TestPorts.h"

#include "demoerp/FirebirdConnection.h"
#include "records/RecordLayouts.h"
#include "records/TextFields.h"
#include "records/Zlib.h"
#include "secrets/PasswordHash.h"
#include "wire/MethodCatalogue.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTcpSocket>
#include <QThread>

using namespace vl::test;
using namespace vl::records;

namespace {

const QByteArray kKey = "fourm1a-program-key";

bool waitUntilListening(quint16 port)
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

} // namespace

TEST(FourM1aProgram, ServesTheBackOfficeAfterAddingItsTables)
{
    ServerProcess program;
    const QString database = program.path(QStringLiteral("4M1A.FDB"));
    FourM1aTestServer::copyGenerated(database);
    const quint16 port = vl::test::reservedPortPair();
    ASSERT_NE(port, 0);
    program.writeSettings("[SERVER]\r\nPORT=" + QByteArray::number(port) + "\r\nAPIKEY=" + kKey
                          + "\r\n[GENEL]\r\nERP=4M1A\r\nMAXSENDRECORD=10\r\n[DATABASE]\r\nDATABASE=" + database.toUtf8()
                          + "\r\nUSER=SYSDBA\r\n");
    ASSERT_TRUE(program.start({QStringLiteral("-U")}));
    // Adding the extra tables commits one definition at a time: slow on a busy machine.
    ASSERT_TRUE(program.waitForLog(QStringLiteral("Server Başladı"), 120000))
        << program.logLines().join('\n').toStdString();
    ASSERT_TRUE(waitUntilListening(port));

    BlockingHttpClient client(port);
    const QByteArray prefix = vl::wire::kRestPrefix;
    const HttpResult counts = client.call("GET", prefix + "StartSend", kKey);
    ASSERT_EQ(counts.status, 200) << counts.body.constData();
    ASSERT_EQ(counts.body.size(), 80);
    EXPECT_EQ(recordAt<TSendData>(counts.body, 0).FCari, FourM1aTestServer::generated().customers);

    const HttpResult page = client.call("GET", prefix + "CreateCariStream/-1", kKey);
    ASSERT_EQ(page.status, 200);
    const auto cards = readRecords<TCariRecord>(inflateZlib(page.body));
    ASSERT_EQ(cards.size(), 10u);
    EXPECT_LT(cards.front().KARTNO, cards.back().KARTNO);

    const HttpResult people = client.call("GET", prefix + "CreatePersonelStream", kKey);
    ASSERT_EQ(people.status, 200);
    const auto salespeople = readRecords<TPersonelRecord>(people.body);
    ASSERT_EQ(salespeople.size(), std::size_t(FourM1aTestServer::generated().salespeople.size()));
    const auto& login = FourM1aTestServer::generated().salespeople.front();
    EXPECT_TRUE(vl::verifyLoginPassword(WideArrayToStr(salespeople.front().PASSWORD), login.password));

    EXPECT_EQ(program.terminate(), 0);

    // "-U" made the extra tables in Firebird's form, with their generators.
    vl::tools::FirebirdConnection connection(database);
    QSqlQuery q(connection.db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN "
                                      "('TBLVLONLINEDATA', 'TBLLOG', 'TBLGPSDATA', 'TBLVLZIYARET')")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 4);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME IN "
                                      "('TBLLOG_ID', 'TBLVLONLINEDATA_GEN', 'TBLGPSDATA_GEN')")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
}
