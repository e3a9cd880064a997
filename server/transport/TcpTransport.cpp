/*
 * Accepts the TCP clients and gives each admitted socket a TcpConnection, which from then on works
 * by itself from the socket's signals. A client over the connection limit gets one error frame and
 * is disconnected. The sockets stay children of the server object, which is how close finds them.
 * All connections share the one pool of inflaters.
 */
#include "transport/TcpTransport.h"

#include "remote/RemoteCall.h"
#include "transport/FrameCodec.h"
#include "transport/OpenConnections.h"
#include "transport/TcpConnection.h"

#include <QTcpSocket>

namespace vl::server {

namespace {

// Frames inflating at once: each may grow to the largest payload while it
// inflates, so a few peers sending compressed frames together are served in
// turn rather than all held at their largest.
constexpr int kInflaters = 2;

} // namespace

TcpTransport::TcpTransport(RemoteDispatcher& dispatcher, const ApiKey& key, OpenConnections& connections,
                           ServerLog& log, RefusalLogs& refusals, qint64 maxPayload, const ConnectionLimits& limits,
                           QObject* parent)
    : QObject(parent)
    , m_dispatcher(dispatcher)
    , m_key(key)
    , m_connections(connections)
    , m_log(log)
    , m_maxPayload(maxPayload)
    , m_limits(limits)
    , m_refusals(refusals)
    , m_server(QStringLiteral("TCP transport"), log)
{
    m_inflaters.setObjectName(QStringLiteral("TcpInflaters"));
    m_inflaters.setMaxThreadCount(kInflaters);
    connect(&m_server, &QTcpServer::newConnection, this, &TcpTransport::accept);
}

bool TcpTransport::listen(quint16 port, QString* error)
{
    if (m_server.startListening(QHostAddress::Any, port))
        return true;
    if (error)
        *error = m_server.errorString();
    return false;
}

// Listening stops first, so no client is added while the open ones are dropped. findChildren
// returns a list of its own, and abort only schedules the deletion of a socket, so the loop stays
// valid.
void TcpTransport::close()
{
    m_server.stopListening();
    for (QTcpSocket* socket : m_server.findChildren<QTcpSocket*>())
        socket->abort();
}

void TcpTransport::accept()
{
    // One signal can stand for several waiting clients, so the queue is emptied until it returns
    // null.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        if (m_connections.admit(*socket, QStringLiteral("TCP ") + peerName(socket->peerAddress()))) {
            // Not leaked: the connection makes the socket its parent and is deleted with it.
            new TcpConnection(socket, m_dispatcher, m_key, m_log, {m_maxPayload, m_limits}, m_refusals, m_inflaters);
            continue;
        }
        // A refused socket has no TcpConnection to arrange its deletion, so that is done here,
        // before the disconnect that triggers it.
        connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        socket->write(FrameCodec::encodeFrame(FrameCodec::encodeReply(
            false, QByteArrayLiteral("the server has too many connections open; try again later"))));
        socket->disconnectFromHost();
    }
}

} // namespace vl::server
