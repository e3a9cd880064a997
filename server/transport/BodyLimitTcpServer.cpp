/*
 * Sits between the listening socket and the HTTP server's reader: each accepted socket gets a
 * framer that is fed a peek of the arriving bytes, leaving them for the HTTP server. While the
 * verdict is Accept, only the count of completed requests is passed to the socket. Any other
 * verdict cuts off every reader, writes a hand-built error answer, closes the connection and
 * reports the refusal.
 */
#include "transport/BodyLimitTcpServer.h"

#include "RemoteCall.h"
#include "transport/HttpConnectionSocket.h"
#include "transport/HttpRequestFramer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

#include <memory>

namespace vl::server {

namespace {

struct Refusal {
    int status;
    const char* statusText;
    QString reason;
};

// Malformed shares the final 400 with Accept, which the caller has already sorted out before it
// asks.
Refusal refusalFor(HttpRequestFramer::Verdict verdict, const HttpRequestFramer& framer, qint64 maxBody)
{
    using V = HttpRequestFramer::Verdict;
    switch (verdict) {
    case V::BodyTooLarge:
        return {413, "Payload Too Large",
                QStringLiteral("request body of %1 bytes is over the limit of %2 bytes")
                    .arg(framer.declaredLength())
                    .arg(maxBody)};
    case V::HeadTooLarge: return {431, "Request Header Fields Too Large", QStringLiteral("request head is too large")};
    case V::LengthRequired: return {411, "Length Required", QStringLiteral("a request body needs a Content-Length")};
    case V::Malformed:
    case V::Accept: break;
    }
    return {400, "Bad Request", QStringLiteral("unreadable Content-Length")};
}

// Built by hand because the HTTP server takes no part in a refusal. Content-Length counts the
// bytes of the JSON body: {"error":"request head is too large"} gives 37.
QByteArray errorResponse(const Refusal& refusal)
{
    const QByteArray body =
        QJsonDocument(QJsonObject{{QStringLiteral("error"), refusal.reason}}).toJson(QJsonDocument::Compact);
    return "HTTP/1.1 " + QByteArray::number(refusal.status) + ' ' + refusal.statusText
        + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

BodyLimitTcpServer::BodyLimitTcpServer(qint64 maxBodyBytes,
                                       std::function<void(const QString&, int, const QString&)> refused,
                                       QObject* parent)
    : QTcpServer(parent)
    , m_maxBody(maxBodyBytes)
    , m_refused(std::move(refused))
{
}

void BodyLimitTcpServer::incomingConnection(qintptr socketDescriptor)
{
    auto* socket = new HttpConnectionSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    // One framer per connection, because a head or body may span many arrivals. The lambda's copy
    // of the pointer keeps it alive.
    auto framer = std::make_shared<HttpRequestFramer>(m_maxBody);
    // Connected before the HTTP server connects its own reader, so this runs
    // first on every arrival and sees exactly the bytes not yet read.
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, framer] {
        const auto verdict = framer->feed(socket->peek(socket->bytesAvailable()));
        socket->setRequestsReceived(framer->completedRequests());
        if (verdict == HttpRequestFramer::Verdict::Accept)
            return;
        const Refusal refusal = refusalFor(verdict, *framer, m_maxBody);
        // The HTTP server must not read this request any further.
        disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
        // Inside a transaction, bytes that are read stay buffered for a rollback. Committing first
        // lets readAll() really drop them.
        if (socket->isTransactionStarted())
            socket->commitTransaction();
        socket->readAll();
        // The peer may still be sending its body; what comes until the close is thrown away
        // instead of piling up in the socket's buffer.
        connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
        socket->write(errorResponse(refusal));
        // Closes only after the answer just written has gone out.
        socket->disconnectFromHost();
        if (m_refused)
            m_refused(peerName(socket->peerAddress()), refusal.status, refusal.reason);
    });
    addPendingConnection(socket);
}

} // namespace vl::server
