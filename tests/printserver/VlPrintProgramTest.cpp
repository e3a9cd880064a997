// The real vlPrint program, headless in a temporary program folder, printing
// a document and a label into PDFs for the device's own client, and
// stopping on SIGTERM.

#include "PrintBlocksForTests.h"

#include "printjob/PrintJobClient.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

using namespace vl;
using namespace vl::test;

namespace {

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QByteArray sample(const QString& name)
{
    QFile f(QStringLiteral(VL_PRINT_TEMPLATES_DIR "/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool until(const std::function<bool()>& done, int timeoutMs = 30000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

TEST(VlPrintProgram, PrintsDocumentsAndLabelsIntoPdfsAndStopsOnSigterm)
{
    QTemporaryDir home;
    const QString pdfDir = home.filePath(QStringLiteral("pdf"));
    for (const QString& name : {QStringLiteral("Fatura.Fr3"), QStringLiteral("Etiket.Fr3")}) {
        QFile f(home.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sample(name));
    }
    QFile settings(home.filePath(QStringLiteral("VELMORA.DAT")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[FATURA]\r\nSATISYAZICI=pdf:" + pdfDir.toUtf8() + "\r\n[ETIKET]\r\nYAZICI=pdf:" + pdfDir.toUtf8()
                   + "\r\n");
    settings.close();

    const quint16 port = freePort();
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VLPRINT_HOME"), home.path());
    env.insert(QStringLiteral("VLPRINT_PORT"), QString::number(port));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    program.start(QStringLiteral(VLPRINT_PATH), {QStringLiteral("-platform"), QStringLiteral("offscreen")});
    ASSERT_TRUE(program.waitForStarted(15000));
    ASSERT_TRUE(until([&] {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        return probe.waitForConnected(1000);
    }));

    print::PrintJobClient client(QStringLiteral("127.0.0.1"), port);
    EXPECT_EQ(client.send(print::PrintCommandId::PrintFatura, faturaBlock(3)), 3008 + 3 * 568);
    EXPECT_EQ(client.send(print::PrintCommandId::PrintEtiket,
                          etiketBlock({etiket(QStringLiteral("S-1"), QStringLiteral("8691234567890"), 12.5f, 8, 1)})),
              2084);
    EXPECT_TRUE(until([&] { return QDir(pdfDir).entryList({QStringLiteral("*.pdf")}, QDir::Files).size() == 2; }));
    const QStringList pdfs = QDir(pdfDir).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pdfs.size(), 2);
    // Both may carry the same time stamp, so their names need not sort in the order they were sent.
    EXPECT_EQ(pdfs.filter(QStringLiteral("-PRINTFATURA.pdf")).size(), 1);
    EXPECT_EQ(pdfs.filter(QStringLiteral("-PRINTETIKET.pdf")).size(), 1);

    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    QFile log(home.filePath(QStringLiteral("vlPrint.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(lines.contains(QStringLiteral("Print server started on port %1").arg(port)));
    EXPECT_TRUE(lines.contains(QStringLiteral("Print server stopped")));
}
