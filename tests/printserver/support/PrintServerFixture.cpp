/*
 * Runs a print server inside the test process, with its files in a temporary folder and its
 * printing recorded. The test's main thread handles the server's events, so a test must not block
 * there: runAside and processUntil wait while keeping events moving. Results are checked through
 * the log file and the recorded prints.
 */
#include "PrintServerFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <future>

namespace vl::test {

PrintServerFixture::PrintServerFixture()
    : m_log(std::make_unique<ServerLog>(m_dir.filePath(QStringLiteral("vlPrint.log"))))
{
}

// Also runs when a test has called stop() itself, so stopping the server twice has to be harmless.
PrintServerFixture::~PrintServerFixture()
{
    stop();
}

QString PrintServerFixture::dir() const
{
    return m_dir.path() + QLatin1Char('/');
}

void PrintServerFixture::writeFile(const QString& name, const QByteArray& content) const
{
    QFile f(dir() + name);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

void PrintServerFixture::writeSettings(const QByteArray& ini) const
{
    writeFile(QStringLiteral("VELMORA.DAT"), ini);
}

QByteArray PrintServerFixture::sampleTemplate(const QString& name)
{
    QFile f(QStringLiteral(VL_PRINT_TEMPLATES_DIR "/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void PrintServerFixture::start()
{
    m_server = std::make_unique<print::PrintServer>(dir(), m_output, *m_log);
    // Port 0 lets the system choose a free port; port() tells which.
    m_server->start(0);
}

void PrintServerFixture::stop()
{
    if (m_server)
        m_server->stop();
}

quint16 PrintServerFixture::port() const
{
    return m_server ? m_server->port() : 0;
}

void PrintServerFixture::runAside(const std::function<void()>& work)
{
    std::future<void> done = std::async(std::launch::async, work);
    processUntil([&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 120000);
    // Rethrows here whatever exception the work threw.
    done.get();
}

bool PrintServerFixture::processUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is checked before the time, so one that already holds succeeds at once.
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::yieldCurrentThread();
    }
    return true;
}

QStringList PrintServerFixture::logLines() const
{
    QFile f(m_dir.filePath(QStringLiteral("vlPrint.log")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Each line ends with \r\n, so the empty piece after the last one is dropped.
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

bool PrintServerFixture::logContains(const QString& text) const
{
    for (const QString& line : logLines())
        if (line.contains(text))
            return true;
    return false;
}

} // namespace vl::test
