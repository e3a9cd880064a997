#pragma once

// The remote-method hosting run inside the test process, with the recording
// adapter, a real one from a factory, or none on its adapter thread,
// listening on free loopback ports with the key "test-key". The hosting
// lives on the test's main thread; clients run on other threads through
// onClient(), which keeps the main thread's event loop turning until they
// are done.

#include "RecordingAdapter.h"

#include "LogNotifier.h"
#include "RemoteHosting.h"
#include "core/ServerLog.h"
#include "remote/AdapterHost.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <functional>
#include <future>
#include <memory>

namespace vl::test {

inline const QByteArray kTestKey = "test-key";

class InProcessServer {
public:
    // Makes the adapter on the adapter thread, given the program folder (it
    // may write VELMORA.DAT there first); it connects the adapter too.
    using AdapterFactory = std::function<std::unique_ptr<server::TvlUniversalDataMod>(const QString& programDir)>;

    struct Options {
        bool withAdapter = true;
        qint64 maxBodyBytes = server::RemoteHosting::kDefaultMaxBody;
        server::ConnectionLimits limits = {};
        // Empty: the recording adapter.
        AdapterFactory adapterFactory = {};
        // The downloads' read connections, each an adapter of the factory's
        // making; none: the downloads read on the one adapter.
        std::size_t readConnections = 0;
        // How often a throttled refusal may be logged.
        std::chrono::milliseconds refusalReportInterval = server::ThrottledLog::kDefaultInterval;
    };

    InProcessServer();
    explicit InProcessServer(Options options);
    ~InProcessServer();

    quint16 httpPort() const { return m_hosting->httpPort(); }
    server::RemoteHosting& hosting() { return *m_hosting; }
    AdapterProbe& probe() { return *m_probe; }
    // Null without an adapter.
    server::AdapterHost* adapter() { return m_adapter.get(); }
    QString programDir() const { return m_dir.path(); }
    // The log file's lines so far.
    QStringList logLines() const;
    // Ends the hosting (listeners closed, calls finished), as the program's
    // shut-down does; the log stays readable.
    void stop();

    // Runs f on a thread of its own and returns its result; the main thread
    // serves meanwhile.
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
    std::shared_ptr<AdapterProbe> m_probe = std::make_shared<AdapterProbe>();
    std::unique_ptr<vl::ServerLog> m_log;
    std::unique_ptr<server::LogNotifier> m_notifier;
    std::unique_ptr<server::AdapterHost> m_adapter;
    std::unique_ptr<server::RemoteHosting> m_hosting;
};

} // namespace vl::test
