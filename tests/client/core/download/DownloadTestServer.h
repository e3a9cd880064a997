#pragma once

// The real REST server hosted in the test process with the fixture adapter
// on its adapter thread, listening on a free loopback port with the key
// "download-key". Its program folder holds the server store VELMORA.DB, which
// answers the layouts, regions and protocols. The hosting lives on the
// test's main thread; the download runs on another through onClient(), which
// keeps the main thread serving until it is done.

#include "FixtureAdapter.h"

#include "client/core/download/DownloadEngine.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <future>
#include <memory>

namespace vl {
class ServerLog;
} // namespace vl

namespace vl::server {
class AdapterHost;
class LogNotifier;
class RemoteHosting;
} // namespace vl::server

namespace vl::test {

inline const QString kDownloadKey = QStringLiteral("download-key");

class DownloadTestServer {
public:
    explicit DownloadTestServer(std::shared_ptr<DownloadFixture> fixture);
    ~DownloadTestServer();

    quint16 port() const;
    // A download from this server with its key.
    client::DownloadEngine::Options downloadOptions() const;
    QString storeFile() const;
    // Runs statements on the server store (made with its tables on first use).
    void store(const QStringList& statements) const;

    template <class F>
    auto onClient(F f)
    {
        auto future = std::async(std::launch::async, std::move(f));
        while (future.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return future.get();
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<vl::ServerLog> m_log;
    std::unique_ptr<server::LogNotifier> m_notifier;
    std::unique_ptr<server::AdapterHost> m_adapter;
    std::unique_ptr<server::RemoteHosting> m_hosting;
};

} // namespace vl::test
