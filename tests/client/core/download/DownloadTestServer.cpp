/*
 * Assembles the REST server in a temporary folder: log and notifier first, then the adapter host,
 * then the hosting that uses them all. The constructor returns only once HTTP is listening, so
 * port() and downloadOptions() can be used straight away. Store rows are written straight to the
 * database file in the same folder, not through the server.
 */
#include "DownloadTestServer.h"

#include "LogNotifier.h"
#include "RemoteHosting.h"
#include "core/ServerLog.h"
#include "remote/AdapterHost.h"
#include "store/TsqliteDM.h"

#include <stdexcept>

namespace vl::test {

DownloadTestServer::DownloadTestServer(std::shared_ptr<DownloadFixture> fixture)
{
    m_log = std::make_unique<vl::ServerLog>(m_dir.filePath(QStringLiteral("vlServer.log")));
    m_notifier = std::make_unique<server::LogNotifier>(*m_log);
    const QString dir = m_dir.path();
    // The host calls this factory itself, so the lambda holds its own copies of the folder and the
    // shared fixture pointer.
    m_adapter = std::make_unique<server::AdapterHost>(
        [dir, fixture] { return std::make_unique<FixtureAdapter>(dir, fixture); });
    server::RemoteHosting::Config config;
    config.programDir = dir;
    config.programFile = QCoreApplication::applicationFilePath();
    config.tcpPort = [] { return 0; };
    m_hosting = std::make_unique<server::RemoteHosting>(config, m_adapter.get(), server::ApiKey(kDownloadKey), *m_log,
                                                        *m_notifier);
    QString error;
    // Port 0 lets the system choose a free port, which port() reads back from the hosting.
    if (!m_hosting->listenHttp(0, &error))
        throw std::runtime_error(error.toStdString());
}

DownloadTestServer::~DownloadTestServer()
{
    // Listeners close first so that no new request arrives while the adapter stops. The hosting
    // holds a plain pointer to the adapter host and must be destroyed before it.
    m_hosting->closeListeners();
    m_adapter->stop();
    m_hosting.reset();
    m_adapter.reset();
}

client::DownloadEngine::Options DownloadTestServer::downloadOptions() const
{
    client::DownloadEngine::Options options;
    options.address = QStringLiteral("127.0.0.1");
    options.port = QString::number(port());
    options.addressKey = QStringLiteral("SERVERIP");
    options.apiKey = kDownloadKey;
    options.timeoutMs = 20000;
    return options;
}

quint16 DownloadTestServer::port() const
{
    return m_hosting->httpPort();
}

QString DownloadTestServer::storeFile() const
{
    return server::TsqliteDM::storeFile(m_dir.path());
}

void DownloadTestServer::store(const QStringList& statements) const
{
    server::TsqliteDM dm(storeFile());
    for (const QString& sql : statements)
        dm.conn().exec(sql.toStdString());
}

} // namespace vl::test
