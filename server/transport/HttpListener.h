#pragma once

// The listening socket under the HTTP server. Every connection is counted
// among the open ones (a surplus one is answered 503 and closed at once) and
// gets an HttpConnectionGuard, which sees its bytes before the HTTP server
// reads them: requests that must not be read are answered from their head,
// late heads and idle connections are closed. Accepting that fails is
// retried after pauses (BackOffTcpServer).
//
// Lives on the thread that runs the HTTP server; sockets are its children.

#include "transport/BackOffTcpServer.h"
#include "transport/HttpConnectionGuard.h"
#include "transport/ThrottledLog.h"

namespace vl::server {

class OpenConnections;

class HttpListener : public BackOffTcpServer {
    Q_OBJECT
public:
    // connections and log must outlive the listener.
    HttpListener(HttpConnectionGuard::Rules rules, OpenConnections& connections, ServerLog& log,
                 QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    HttpConnectionGuard::Rules m_rules;
    OpenConnections& m_connections;
    ThrottledLog m_lateHeads;
};

} // namespace vl::server
