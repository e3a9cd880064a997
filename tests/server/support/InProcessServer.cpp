/*
 * Builds the log, the notifier, the optional adapter host and the hosting on a temporary folder,
 * and ends them in the order their pointers to each other need.
 */
#include "InProcessServer.h"

#include <QFile>

#include <stdexcept>

namespace vl::test {

InProcessServer::InProcessServer()
    : InProcessServer(Options{})
{
}

InProcessServer::InProcessServer(Options options)
{
    m_log = std::make_unique<vl::ServerLog>(m_dir.filePath(QStringLiteral("vlServer.log")));
    m_notifier = std::make_unique<server::LogNotifier>(*m_log);
    if (options.withAdapter) {
        const QString dir = m_dir.path();
        // Captured by value as a shared pointer, so each recording adapter the factory makes
        // reports to the probe the test reads.
        auto probe = m_probe;
        server::AdapterHost::Factory factory = [dir, probe] { return std::make_unique<RecordingAdapter>(dir, probe); };
        if (options.adapterFactory)
            factory = [dir, made = options.adapterFactory] { return made(dir); };
        m_adapter = std::make_unique<server::AdapterHost>(factory);
        m_adapter->startReaders(options.readConnections, factory);
    }
    server::RemoteHosting::Config config;
    config.programDir = m_dir.path();
    config.programFile = QCoreApplication::applicationFilePath();
    config.maxBodyBytes = options.maxBodyBytes;
    config.limits = options.limits;
    config.tcpPort = [] { return 0; };
    config.refusalReportInterval = options.refusalReportInterval;
    m_hosting = std::make_unique<server::RemoteHosting>(
        config, m_adapter.get(), server::ApiKey(QString::fromLatin1(kTestKey)), *m_log, *m_notifier);
    // Port 0 lets the system pick a free port. A throw here skips the destructor; the members then
    // go in reverse order, the hosting before the adapter.
    QString error;
    if (!m_hosting->listenHttp(0, &error))
        throw std::runtime_error(error.toStdString());
}

InProcessServer::~InProcessServer()
{
    stop();
}

void InProcessServer::stop()
{
    // The destructor's call after a test's own stop() ends here.
    if (!m_hosting)
        return;
    m_hosting->closeListeners();
    if (m_adapter)
        m_adapter->stop();
    // The hosting holds a plain pointer to the adapter host, so it goes first.
    m_hosting.reset();
    m_adapter.reset();
}

QStringList InProcessServer::logLines() const
{
    QFile f(m_dir.filePath(QStringLiteral("vlServer.log")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace vl::test
