#pragma once

// Watches one HTTP connection for the HTTP server, which reads it after this
// guard has seen each arrival (HttpRequestFramer):
// - a request that must not be read further (its body over the limit, a body
//   without the key, a head too large) is answered at once from its head with
//   its error status and "Connection: close"; what the peer still sends is
//   read and dropped until it closes, at most kLingerLimit, so the answer
//   reaches a peer that is still sending instead of being lost to a reset;
// - a request head not whole within the head limit (counted from the
//   connection's start or the request's first byte), or a connection idle
//   beyond the idle limit with nothing owed, ends the connection.
//
// A child of its socket, on the thread of the HTTP server.

#include "transport/ConnectionDeadline.h"
#include "transport/HttpRequestFramer.h"

#include <QObject>

#include <chrono>
#include <functional>

namespace vl::server {

class HttpConnectionSocket;
class ThrottledLog;

class HttpConnectionGuard : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kLingerLimit{10};

    struct Rules {
        qint64 maxBodyBytes = 0;
        // The most body a request for this target can ever need; none: maxBodyBytes.
        std::function<qint64(QByteArrayView target)> bodyLimitFor;
        ConnectionLimits limits;
        // Whether an Authorization header value carries the key; bodies need it.
        std::function<bool(QByteArrayView)> keyMatches;
        // Told of every refused request, for the log: the peer, the request's
        // method and target (as sent, cut to a sensible length), the status
        // and the reason.
        std::function<void(const QString&, const QString&, int, const QString&)> refused;
    };

    // Connects to the socket's readyRead, so it must be made before the HTTP
    // server connects its own reader. lateHeads (logs connections closed for
    // a late head) must outlive the socket.
    HttpConnectionGuard(HttpConnectionSocket& socket, const Rules& rules, ThrottledLog& lateHeads);

private:
    enum class Progress { Read, Written };

    void arrived();
    void rearm(Progress progress);
    void refuse(HttpRequestFramer::Verdict verdict);
    void closeAfterAnswer();
    void shutWriteSide();
    void expired(ConnectionDeadline::Kind kind);

    HttpConnectionSocket& m_socket;
    Rules m_rules;
    ThrottledLog& m_lateHeads;
    QString m_peer;
    HttpRequestFramer m_framer;
    ConnectionDeadline m_deadline;
    bool m_refused = false;
    bool m_writeShut = false;
};

} // namespace vl::server
