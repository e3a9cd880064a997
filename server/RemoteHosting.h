#pragma once

// Everything that answers remote calls: the methods, the dispatcher with its
// worker pools, the HTTP server and the TCP transport. The TCP transport
// starts listening when the first HTTP request has arrived, on the port
// tcpPort() names at that moment.
//
// Built by the program at start-up, and by tests in-process with their own
// adapter. Lives on the thread that runs its event loop.

#include "remote/ApiKey.h"
#include "transport/ConnectionLimits.h"
#include "transport/ThrottledLog.h"

#include <QObject>

#include <functional>
#include <memory>

namespace vl {
class ServerLog;
} // namespace vl

namespace vl::server {

class AdapterHost;
class Notifier;
class OpenConnections;
class RemoteDispatcher;
struct RefusalLogs;
class RestServer;
class TcpTransport;
class TvlServerMethods;

class RemoteHosting : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDefaultMaxBody = qint64(64) * 1024 * 1024;

    struct Config {
        QString programDir;  // holds www/ and VELMORA.DB
        QString programFile; // the executable, for the age of serverfunctions.js
        qint64 maxBodyBytes = kDefaultMaxBody;
        ConnectionLimits limits;      // HTTP and TCP connections together (tests shorten them)
        std::function<int()> tcpPort; // asked once, when the first request arrives
        // How often a throttled refusal may be logged (RefusalLogs).
        std::chrono::milliseconds refusalReportInterval = ThrottledLog::kDefaultInterval;
    };

    // adapter: null without an ERP adapter. adapter, log and notifier must
    // outlive the hosting.
    RemoteHosting(Config config, AdapterHost* adapter, ApiKey key, ServerLog& log, Notifier& notifier,
                  QObject* parent = nullptr);
    ~RemoteHosting() override;

    bool listenHttp(quint16 port, QString* error);
    quint16 httpPort() const;
    bool tcpListening() const;
    quint16 tcpPort() const;

    // Stops accepting HTTP and TCP connections. The refusals still counted
    // are logged when the hosting is destroyed.
    void closeListeners();
    // Waits until every call already started has finished.
    void waitForCalls();

private:
    void startTcp();

    Config m_config;
    ApiKey m_key;
    ServerLog& m_log;
    Notifier& m_notifier;
    // Before the listeners: their sockets report to these until they are gone.
    std::unique_ptr<RefusalLogs> m_refusals;
    std::unique_ptr<OpenConnections> m_connections;
    std::unique_ptr<TvlServerMethods> m_methods;
    std::unique_ptr<RemoteDispatcher> m_dispatcher;
    std::unique_ptr<RestServer> m_rest;
    std::unique_ptr<TcpTransport> m_tcp;
    bool m_tcpTried = false;
};

} // namespace vl::server
