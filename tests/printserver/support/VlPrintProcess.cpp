/*
 * Runs the real print program as a child process in a temporary folder and waits for it by
 * polling. A test puts templates and settings there first, because start() hands the folder and a
 * reserved port to the child through its environment; start() then probes the port until a
 * connection succeeds. until() is the shared poll behind start() and waitForPdfs().
 */
#include "VlPrintProcess.h"

#include "TestPorts.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QThread>

#include <csignal>

namespace vl::test {

VlPrintProcess::VlPrintProcess(QString programPath)
    : m_program(std::move(programPath))
{
}

VlPrintProcess::~VlPrintProcess()
{
    // processId() is 0 once the process has ended, and kill() with 0 signals the test's own
    // process group, so stop() is called only while a process is there.
    if (m_process.state() != QProcess::NotRunning)
        stop();
}

bool VlPrintProcess::copyTemplate(const QString& name)
{
    QFile sample(QStringLiteral(VL_PRINT_TEMPLATES_DIR "/") + name);
    QFile copy(m_home.filePath(name));
    return sample.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly) && copy.write(sample.readAll()) >= 0;
}

bool VlPrintProcess::writeSettings(const QByteArray& ini)
{
    QFile settings(m_home.filePath(QStringLiteral("VELMORA.DAT")));
    return settings.open(QIODevice::WriteOnly) && settings.write(ini) == ini.size();
}

bool VlPrintProcess::start()
{
    m_port = reservedPort();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VLPRINT_HOME"), m_home.path());
    env.insert(QStringLiteral("VLPRINT_PORT"), QString::number(m_port));
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    m_process.start(m_program, {QStringLiteral("-platform"), QStringLiteral("offscreen")});
    if (!m_process.waitForStarted(15000))
        return false;
    return until([this] {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_port);
        return probe.waitForConnected(1000);
    });
}

bool VlPrintProcess::stop()
{
    ::kill(pid_t(m_process.processId()), SIGTERM);
    return m_process.waitForFinished(30000);
}

QString VlPrintProcess::pdfText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000))
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QStringList VlPrintProcess::waitForPdfs(const QString& dir, int count)
{
    const auto pdfs = [&dir] { return QDir(dir).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name); };
    until([&] { return pdfs().size() >= count; });
    return pdfs();
}

bool VlPrintProcess::until(const std::function<bool()>& done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so it runs at least once, even with a timeout
    // of 0; a slow condition, such as the one-second connect probe, can overrun the limit.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace vl::test
