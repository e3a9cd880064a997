#pragma once

// Watches one HTTP connection for the HTTP server, which reads it after this
// guard has seen each arrival (HttpRequestFramer). The HTTP server takes
// one request at a time and signals again for the rest, so the guard also
// notes what is left unread after the server's turn and takes only what is
// new from each signal.
// - a request that must not be read further (its body over the limit, a body
//   without the key, a head too large) is answered at once from its head with
//   its error status and "Connection: close"; what the peer still sends is
//   read and dropped until it closes, at most kLingerLimit, so the answer
//   reaches a peer that is still sending instead of being lost to a reset;
// - a request head not whole within the head limit (counted from the
//   connection's start or the request's first byte), a body coming slower
//   than the floor rate after the grace (counted from its first byte), or a
//   connection idle beyond the idle limit with nothing owed, ends the
//   connection;
// - reading pauses while more than kMostAnswersOwed answers are owed or
//   more than kMostUnsentBytes of answers wait to be sent, and outside a
//   body at most kReadAhead bytes beyond the current head are read at a
//   time, so a peer that sends requests without reading the answers makes
//   the server hold a few answers, not one for each request it sent.
//
// A child of its socket, on the thread of the HTTP server.

#include "transport/ConnectionDeadline.h"
#include "transport/HttpRequestFramer.h"

#include <QObject>

#include <chrono>
#include <functional>

namespace vl::server {

class HttpConnectionSocket;
struct RefusalLogs;

class HttpConnectionGuard : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kLingerLimit{10};
    // A device waits for each answer before it asks again.
    static constexpr qint64 kMostAnswersOwed = 2;
    static constexpr qint64 kMostUnsentBytes = 1024 * 1024;
    // The head of a device's request, mostly; a longer one takes two reads.
    static constexpr qint64 kReadAhead = 1024;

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
    // server connects its own reader. refusals (which log connections closed
    // for a late head or a slow body) must outlive the socket.
    HttpConnectionGuard(HttpConnectionSocket& socket, const Rules& rules, RefusalLogs& refusals);

    // To be called once the HTTP server has connected its reader, before
    // the socket's first arrival.
    void followServerReads();

private:
    enum class Progress { Read, Written };

    void arrived();
    void serverRead();
    void rearm(Progress progress);
    void regulateReading();
    void refuse(HttpRequestFramer::Verdict verdict);
    void closeAfterAnswer();
    void shutWriteSide();
    void expired(ConnectionDeadline::Kind kind);

    HttpConnectionSocket& m_socket;
    Rules m_rules;
    RefusalLogs& m_refusals;
    QString m_peer;
    HttpRequestFramer m_framer;
    qint64 m_unreadSeen = 0; // bytes the framer has seen that the HTTP server has not read
    ConnectionDeadline m_deadline;
    bool m_refused = false;
    bool m_writeShut = false;
};

} // namespace vl::server
