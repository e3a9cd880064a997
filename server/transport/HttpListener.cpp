/*
 * Turns each accepted descriptor into a socket that is either admitted, guarded and queued for the
 * HTTP server, or answered 503 and dropped. The guard is made before addPendingConnection() so
 * that it sees arrivals first, and waits in m_awaitingServer until serverTookConnections() lets it
 * follow the server's reads.
 */
#include "transport/HttpListener.h"

#include "remote/RemoteCall.h"
#include "transport/HttpConnectionSocket.h"
#include "transport/HttpErrorResponse.h"
#include "transport/OpenConnections.h"

namespace vl::server {

HttpListener::HttpListener(HttpConnectionGuard::Rules rules, OpenConnections& connections, RefusalLogs& refusals,
                           ServerLog& log, QObject* parent)
    : BackOffTcpServer(QStringLiteral("HTTP"), log, parent)
    , m_rules(std::move(rules))
    , m_connections(connections)
    , m_refusals(refusals)
{
}

void HttpListener::incomingConnection(qintptr socketDescriptor)
{
    auto* socket = new HttpConnectionSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    if (!m_connections.admit(*socket, QStringLiteral("HTTP ") + peerName(socket->peerAddress()))) {
        // Never handed to the HTTP server: this listener deletes it.
        connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        socket->write(httpErrorResponse(503,
                                        QStringLiteral("the server has too many connections open; "
                                                       "try again later")));
        // Closes once the buffered answer has been written out, so the 503 is not cut off.
        socket->disconnectFromHost();
        return;
    }
    m_awaitingServer.append(new HttpConnectionGuard(*socket, m_rules, m_refusals));
    addPendingConnection(socket);
}

void HttpListener::serverTookConnections()
{
    // The exchange empties the list, so a guard is told once; one that died with its socket is
    // null here.
    for (const QPointer<HttpConnectionGuard>& guard : std::exchange(m_awaitingServer, {}))
        if (guard)
            guard->followServerReads();
}

} // namespace vl::server
