/*
 * Runs the server program as a child process in its own temporary folder and watches it from
 * outside, through its log file, /proc and its exit state. The constructor only prepares the
 * environment; settings files, the handle limit and sanitizer options have to be in place before
 * start() launches the program. After that the waiting methods poll the log or block on the
 * process, and the destructor kills whatever is still running.
 */
#include "ServerProcess.h"

#include <QFile>
#include <QThread>

#include <chrono>
#include <cstdio>

#include <sys/resource.h>

namespace vl::test {

namespace {

// Polls cond every few milliseconds until it holds or the time is up.
template <class Cond>
bool waitFor(Cond cond, int timeoutMs)
{
    // A steady clock, so setting the system time during a test neither shortens nor stretches the
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QThread::msleep(10);
    }
    return true;
}

} // namespace

// Starts from the test's own environment and overrides two variables; the offscreen platform lets
// Qt run without a display.
ServerProcess::ServerProcess()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VLSERVER_HOME"), m_dir.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_process.setProcessEnvironment(env);
    m_process.setProgram(QStringLiteral(VLSERVER_PATH));
}

// Kills rather than asks, since a hung program must not outlive the test. Waiting here means the
// process is gone before m_dir removes its folder.
ServerProcess::~ServerProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void ServerProcess::writeFile(const QString& name, const QByteArray& content) const
{
    QFile f(m_dir.filePath(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

void ServerProcess::limitOpenFiles(int handles)
{
    // Runs in the child between fork and exec, so the test process keeps its own limit and only
    // async-signal-safe calls belong here. Soft and hard limit are both set, so an unprivileged
    // program cannot raise it again.
    m_process.setChildProcessModifier([handles] {
        const rlimit limit{rlim_t(handles), rlim_t(handles)};
        setrlimit(RLIMIT_NOFILE, &limit);
    });
}

void ServerProcess::releaseFreedMemoryAtOnce()
{
    QProcessEnvironment env = m_process.processEnvironment();
    const QString options = env.value(QStringLiteral("ASAN_OPTIONS"));
    // The last setting of an option wins.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               (options.isEmpty() ? QString() : options + QLatin1Char(':')) + QStringLiteral("quarantine_size_mb=0"));
    m_process.setProcessEnvironment(env);
}

qint64 ServerProcess::memoryKiB(const char* figure) const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(processId()));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The colon makes the whole name match. From "VmRSS:  5120 kB" the rest is trimmed and cut at
    // the first space, giving 5120.
    const QByteArray prefix = QByteArray(figure) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').front().toLongLong();
    return -1;
}

qint64 ServerProcess::cpuTicks() const
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processId()));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command name (which may hold spaces) in its parentheses.
    const QByteArray text = stat.readAll();
    // Skipping the parenthesis and the space after it puts field 3 at index 0, so field 14 is at
    // index 11.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // utime and stime are fields 14 and 15 of the whole line, 12 and 13 here.
    return fields.size() > 12 ? fields.at(11).toLongLong() + fields.at(12).toLongLong() : -1;
}

bool ServerProcess::start(const QStringList& arguments)
{
    m_process.setArguments(arguments);
    m_process.start();
    if (!m_process.waitForStarted(10000))
        return false;
    return waitFor([this] { return QFile::exists(path(QStringLiteral("vlServer.log"))) || !isRunning(); }, 15000)
        && isRunning();
}

bool ServerProcess::waitForLog(const QString& text, int timeoutMs)
{
    // The whole file is read again on each poll, so lines written before the call count too.
    return waitFor(
        [&] {
            for (const QString& line : logLines())
                if (line.contains(text))
                    return true;
            return false;
        },
        timeoutMs);
}

int ServerProcess::terminate()
{
    m_process.terminate();
    const int exitCode = waitForExit();
    // A program that will not stop cleanly fails the test; what it wrote to
    // its error output (a sanitizer's report, a fatal message) tells why.
    if (exitCode != 0)
        std::fprintf(stderr, "vlServer %s after SIGTERM (exit code %d); its error output:\n%s\n",
                     isRunning() ? "did not end" : "ended badly", exitCode, standardError().constData());
    return exitCode;
}

int ServerProcess::waitForExit(int timeoutMs)
{
    // A process that has already ended skips the wait, because waitForFinished() returns false for
    // it and would look like a timeout.
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(timeoutMs))
        return -1;
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

QStringList ServerProcess::logLines() const
{
    QFile f(path(QStringLiteral("vlServer.log")));
    // No log file yet gives an empty list, so callers that poll simply try again.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace vl::test
