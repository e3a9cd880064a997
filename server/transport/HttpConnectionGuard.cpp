#include "transport/HttpConnectionGuard.h"

#include "remote/RemoteCall.h"
#include "transport/HttpConnectionSocket.h"
#include "transport/HttpErrorResponse.h"
#include "transport/RefusalLogs.h"

#include <QTimer>

#include <sys/socket.h>

namespace vl::server {

namespace {

// Request lines quoted in the log are cut to this length.
constexpr qsizetype kQuotedRequestLine = 200;

struct Refusal {
    int status;
    QString reason;
};

Refusal refusalFor(HttpRequestFramer::Verdict verdict, const HttpRequestFramer& framer)
{
    using V = HttpRequestFramer::Verdict;
    switch (verdict) {
    case V::BodyTooLarge:
        return {413,
                QStringLiteral("request body of %1 bytes is over the limit of %2 bytes")
                    .arg(framer.declaredLength())
                    .arg(framer.bodyLimit())};
    case V::HeadTooLarge: return {431, QStringLiteral("request head is too large")};
    case V::LengthRequired: return {411, QStringLiteral("a request body needs a Content-Length")};
    case V::Unauthorized: return {401, QStringLiteral("missing or wrong API key")};
    case V::Malformed:
    case V::Accept: break;
    }
    return {400, QStringLiteral("unreadable Content-Length")};
}

} // namespace

HttpConnectionGuard::HttpConnectionGuard(HttpConnectionSocket& socket, const Rules& rules, RefusalLogs& refusals)
    : QObject(&socket)
    , m_socket(socket)
    , m_rules(rules)
    , m_refusals(refusals)
    , m_peer(peerName(socket.peerAddress()))
    , m_framer(rules.maxBodyBytes)
    , m_deadline(rules.limits, this)
{
    if (m_rules.keyMatches)
        m_framer.requireKeyForBodies(m_rules.keyMatches);
    if (m_rules.bodyLimitFor)
        m_framer.limitBodiesByTarget(m_rules.bodyLimitFor);
    // Connected before the HTTP server connects its own reader, so this runs
    // first on every arrival and sees exactly the bytes not yet read.
    connect(&m_socket, &QTcpSocket::readyRead, this, &HttpConnectionGuard::arrived);
    connect(&m_socket, &QTcpSocket::bytesWritten, this, [this] {
        if (m_refused)
            return;
        rearm(Progress::Written);
        regulateReading();
    });
    connect(&m_deadline, &ConnectionDeadline::expired, this, &HttpConnectionGuard::expired);
    m_deadline.awaitHead();
    regulateReading();
}

void HttpConnectionGuard::followServerReads()
{
    connect(&m_socket, &QTcpSocket::readyRead, this, &HttpConnectionGuard::serverRead);
}

void HttpConnectionGuard::arrived()
{
    // What the HTTP server left unread last time comes first; the rest is new.
    const qint64 available = m_socket.bytesAvailable();
    const QByteArray unread = m_socket.peek(available);
    const auto verdict = m_framer.feed(QByteArrayView(unread).sliced(qMin(m_unreadSeen, qint64(unread.size()))));
    m_unreadSeen = unread.size();
    m_socket.setRequestsReceived(m_framer.completedRequests());
    if (verdict != HttpRequestFramer::Verdict::Accept)
        return refuse(verdict);
    rearm(Progress::Read);
    regulateReading();
}

void HttpConnectionGuard::serverRead()
{
    m_unreadSeen = m_socket.bytesAvailable();
}

void HttpConnectionGuard::rearm(Progress progress)
{
    if (m_socket.answersOwed() > 0)
        m_deadline.suspend();
    else if (m_framer.midHead())
        m_deadline.awaitHead();
    else if (m_framer.midBody())
        m_deadline.awaitBody(m_framer.bodyReceived());
    else if (progress == Progress::Written || m_deadline.kind() == ConnectionDeadline::Kind::None)
        m_deadline.awaitActivity();
    // Otherwise bytes between requests (blank lines) extend nothing.
}

void HttpConnectionGuard::regulateReading()
{
    // Called before the HTTP server reads what has just arrived: what Qt
    // buffered next holds the rest of the current head (which the HTTP
    // server keeps buffered until the head is whole) and kReadAhead more.
    if (m_socket.answersOwed() > kMostAnswersOwed || m_socket.bytesToWrite() > kMostUnsentBytes)
        m_socket.pauseReading();
    else
        m_socket.readUpTo(m_framer.midBody() ? 0 : m_framer.headBytes() + kReadAhead);
}

void HttpConnectionGuard::refuse(HttpRequestFramer::Verdict verdict)
{
    m_refused = true;
    m_deadline.suspend();
    const Refusal refusal = refusalFor(verdict, m_framer);
    // The HTTP server must not read this request any further.
    disconnect(&m_socket, &QTcpSocket::readyRead, nullptr, nullptr);
    m_socket.readUpTo(0);
    if (m_socket.isTransactionStarted())
        m_socket.commitTransaction();
    m_socket.readAll();
    connect(&m_socket, &QTcpSocket::readyRead, this, [this] { m_socket.readAll(); });
    m_socket.write(httpErrorResponse(refusal.status, refusal.reason));
    closeAfterAnswer();
    if (m_rules.refused)
        m_rules.refused(m_peer, QString::fromLatin1(m_framer.requestLine().left(kQuotedRequestLine)), refusal.status,
                        refusal.reason);
}

void HttpConnectionGuard::closeAfterAnswer()
{
    // Once the answer is out only the sending side is shut: the peer reads
    // the answer and its end while what it still sends is dropped here.
    // Closing at once would make the peer's system answer that with a reset,
    // which a peer still sending can take before it reads the answer.
    m_socket.flush();
    if (m_socket.bytesToWrite() == 0)
        shutWriteSide();
    else
        connect(&m_socket, &QTcpSocket::bytesWritten, this, [this] {
            if (m_socket.bytesToWrite() == 0)
                shutWriteSide();
        });
    QTimer::singleShot(kLingerLimit, this, [this] { m_socket.abort(); });
}

void HttpConnectionGuard::shutWriteSide()
{
    if (std::exchange(m_writeShut, true) || m_socket.socketDescriptor() < 0)
        return;
    ::shutdown(static_cast<int>(m_socket.socketDescriptor()), SHUT_WR);
}

void HttpConnectionGuard::expired(ConnectionDeadline::Kind kind)
{
    const ConnectionLimits& limits = m_rules.limits;
    if (kind == ConnectionDeadline::Kind::Head) {
        m_refusals.httpLateHead.warning([peer = m_peer, limit = secondsText(limits.headTimeout)] {
            return QStringLiteral("HTTP %1: connection closed: no whole request head within %2 s").arg(peer, limit);
        });
    } else if (kind == ConnectionDeadline::Kind::Body) {
        m_refusals.httpLateBody.warning([peer = m_peer,
                                         request = QString::fromLatin1(m_framer.requestLine().left(kQuotedRequestLine)),
                                         received = m_framer.bodyReceived(), declared = m_framer.declaredLength(),
                                         elapsed = secondsText(m_deadline.bodyElapsed()), limits] {
            return QStringLiteral("HTTP %1: connection closed: %2 sent its body too slowly (%3 of %4 bytes in %5 s; "
                                  "a body must come at %6 bytes a second after the first %7 s)")
                .arg(peer, request)
                .arg(received)
                .arg(declared)
                .arg(elapsed)
                .arg(limits.bodyFloorRate)
                .arg(secondsText(limits.bodyGrace));
        });
    }
    m_socket.abort();
}

} // namespace vl::server
