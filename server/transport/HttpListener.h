#pragma once

// The listening socket under the HTTP server. Every connection is counted
// among the open ones (a surplus one is answered 503 and closed at once) and
// gets an HttpConnectionGuard, which sees its bytes before the HTTP server
// reads them: requests that must not be read are answered from their head,
// late heads, slow bodies and idle connections are closed. Accepting that
// fails is retried after pauses (BackOffTcpServer).
//
// Lives on the thread that runs the HTTP server; sockets are its children.

#include "transport/BackOffTcpServer.h"
#include "transport/HttpConnectionGuard.h"

#include <QList>
#include <QPointer>

namespace vl::server {

class OpenConnections;
struct RefusalLogs;

class HttpListener : public BackOffTcpServer {
    Q_OBJECT
public:
    // connections, refusals and log must outlive the listener.
    HttpListener(HttpConnectionGuard::Rules rules, OpenConnections& connections, RefusalLogs& refusals, ServerLog& log,
                 QObject* parent = nullptr);

    // Connected to newConnection() after the HTTP server is bound to this
    // listener: the server has connected its readers to the new sockets.
    void serverTookConnections();

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    HttpConnectionGuard::Rules m_rules;
    QList<QPointer<HttpConnectionGuard>> m_awaitingServer;
    OpenConnections& m_connections;
    RefusalLogs& m_refusals;
};

} // namespace vl::server
