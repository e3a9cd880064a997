#pragma once

// The TCP transport of the remote methods: the same dispatcher and key as
// HTTP, with the framing of FrameCodec. One TcpConnection per client; each
// is counted among the open connections, and a surplus one gets an error
// frame and is closed at once. Accepting that fails is retried after pauses
// (BackOffTcpServer). Compressed frames are inflated on a pool of its own.
// Lives on the thread that runs its event loop (the main thread).

#include "transport/BackOffTcpServer.h"
#include "transport/ConnectionLimits.h"

#include <QObject>
#include <QThreadPool>

namespace vl {
class ServerLog;
} // namespace vl

namespace vl::server {

class ApiKey;
class OpenConnections;
class RemoteDispatcher;
struct RefusalLogs;

class TcpTransport : public QObject {
    Q_OBJECT
public:
    // dispatcher, key, connections, log and refusals must outlive the transport.
    TcpTransport(RemoteDispatcher& dispatcher, const ApiKey& key, OpenConnections& connections, ServerLog& log,
                 RefusalLogs& refusals, qint64 maxPayload, const ConnectionLimits& limits, QObject* parent = nullptr);

    // Listens on every interface; port 0 picks a free one.
    bool listen(quint16 port, QString* error);
    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    void close();

private:
    void accept();

    RemoteDispatcher& m_dispatcher;
    const ApiKey& m_key;
    OpenConnections& m_connections;
    ServerLog& m_log;
    qint64 m_maxPayload;
    ConnectionLimits m_limits;
    RefusalLogs& m_refusals;
    QThreadPool m_inflaters;
    BackOffTcpServer m_server;
};

} // namespace vl::server
