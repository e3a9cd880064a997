#pragma once

// The TCP transport of the remote methods: the same dispatcher and key as
// HTTP, with the framing of FrameCodec. One TcpConnection per client.
// Lives on the thread that runs its event loop (the main thread).

#include <QObject>
#include <QTcpServer>

namespace vl {
class ServerLog;
} // namespace vl

namespace vl::server {

class ApiKey;
class RemoteDispatcher;

class TcpTransport : public QObject {
    Q_OBJECT
public:
    // dispatcher, key and log must outlive the transport.
    TcpTransport(RemoteDispatcher& dispatcher, const ApiKey& key, ServerLog& log, qint64 maxPayload,
                 QObject* parent = nullptr);

    // Listens on every interface; port 0 picks a free one.
    bool listen(quint16 port, QString* error);
    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    void close();

private:
    void accept();

    RemoteDispatcher& m_dispatcher;
    const ApiKey& m_key;
    ServerLog& m_log;
    qint64 m_maxPayload;
    QTcpServer m_server;
};

} // namespace vl::server
