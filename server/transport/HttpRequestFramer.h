#pragma once

// Follows the requests on one HTTP/1.1 connection as their bytes arrive and
// tells, from each request's head, whether its body may be read at all:
// (once a key is required) a body whose request does not carry the key, or
// a declared body above the limit (the general one, or what the request's
// target can ever need), is refused before a byte of it is kept.
// Pure logic: feed it what the socket delivers, in order.
//
// A request's body is its Content-Length bytes (none without the header);
// bodies of unknown length (Transfer-Encoding) are refused, since their size
// could not be checked before reading them.

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

namespace vl::server {

class HttpRequestFramer {
public:
    enum class Verdict {
        Accept,         // nothing wrong so far
        BodyTooLarge,   // 413
        HeadTooLarge,   // 431
        LengthRequired, // 411: a body without Content-Length
        Malformed,      // 400: an unreadable Content-Length
        Unauthorized,   // 401: a body without the key
    };

    explicit HttpRequestFramer(qint64 maxBodyBytes, qsizetype maxHeadBytes = 64 * 1024);

    // From now on a request with a body must carry the key: matches is given
    // the value of its (first) Authorization header, empty without one. A
    // peer without the key learns nothing of the limits: a request announcing
    // a body in any form (a length other than 0, even an unreadable or
    // oversized one, or Transfer-Encoding) is refused for the key first.
    void requireKeyForBodies(std::function<bool(QByteArrayView authorization)> matches);

    // From now on a request's body may be at most limitFor(its target) bytes
    // (never more than the general limit): a remote method refuses what it
    // can never need.
    void limitBodiesByTarget(std::function<qint64(QByteArrayView target)> limitFor);

    // Once a verdict other than Accept is given, every later feed repeats it.
    Verdict feed(QByteArrayView bytes);

    // Body length declared by the refused (or last) request, and the limit it was held to.
    qint64 declaredLength() const { return m_declared; }
    qint64 bodyLimit() const { return m_limit; }

    // Requests received whole (head and body) so far on this connection.
    qint64 completedRequests() const { return m_completed; }

    // Part of a request head has come, not yet all of it.
    bool midHead() const { return !m_head.isEmpty(); }
    // How much of the current request head has come.
    qsizetype headBytes() const { return m_head.size(); }
    // A head has come whole, not yet all of its body.
    bool midBody() const { return m_bodyLeft > 0; }
    // How much of the body under way has come.
    qint64 bodyReceived() const { return m_declared - m_bodyLeft; }

    // Method and target of the refused (or last) request, for the log.
    const QByteArray& requestLine() const { return m_requestLine; }

private:
    Verdict readHead(QByteArrayView head);

    qint64 m_maxBody;
    qsizetype m_maxHead;
    QByteArray m_head;     // the current request's head so far
    qint64 m_bodyLeft = 0; // body bytes still to pass before the next head
    qint64 m_declared = 0;
    qint64 m_limit;
    qint64 m_completed = 0;
    QByteArray m_requestLine;
    std::function<bool(QByteArrayView)> m_keyMatches;
    std::function<qint64(QByteArrayView)> m_limitFor;
    Verdict m_verdict = Verdict::Accept;
};

} // namespace vl::server
