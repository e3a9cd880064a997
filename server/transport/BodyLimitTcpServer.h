#pragma once

// The listening socket under the HTTP server. Each connection gets an
// HttpRequestFramer that sees the bytes before the HTTP server reads them;
// a request whose declared body is over the limit (or cannot be measured)
// is answered at once with its error status and the connection is closed,
// so an oversized body is never kept in memory.
//
// Lives on the thread that runs the HTTP server; sockets are its children.

#include <QTcpServer>

#include <functional>

namespace vl::server {

class BodyLimitTcpServer : public QTcpServer {
    Q_OBJECT
public:
    // refused(peer, status, reason) is told of every refusal (for the log).
    BodyLimitTcpServer(qint64 maxBodyBytes, std::function<void(const QString&, int, const QString&)> refused,
                       QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    qint64 m_maxBody;
    std::function<void(const QString&, int, const QString&)> m_refused;
};

} // namespace vl::server
