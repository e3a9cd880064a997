/*
 * Serves the frames of one client strictly one after another. Socket signals drive readFrames,
 * which feeds the codec and hands each whole frame to serve, through the inflater pool if it is
 * compressed. serve treats a payload as the key until AUTH succeeds and as a request from then on.
 * m_busy and m_closing stop the loop, and whatever clears m_busy must call readFrames again, since
 * the bytes already received may bring no further signal. The deadline is suspended while a frame
 * inflates or a call runs.
 */
#include "transport/TcpConnection.h"

#include "core/ServerLog.h"
#include "remote/ApiKey.h"
#include "remote/RemoteDispatcher.h"
#include "remote/UploadLimits.h"
#include "transport/RefusalLogs.h"

#include <QTcpSocket>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace vl::server {

namespace {

// Unread bytes Qt may hold per connection while a call runs; beyond it the
// peer is slowed down by TCP itself.
constexpr qint64 kSocketBuffer = 1024 * 1024;
// Room for the request line beside the largest stream.
constexpr qint64 kRequestLineRoom = 64 * 1024;

// The one answer for any failure before AUTH; the real reason goes to the log only.
const QString kWrongKey = QStringLiteral("missing or wrong API key");

} // namespace

// The socket is the parent, so the connection is destroyed with it. The continuations below name
// this object as their context, which runs them on its thread and drops them once it is gone.
TcpConnection::TcpConnection(QTcpSocket* socket, RemoteDispatcher& dispatcher, const ApiKey& key, ServerLog& log,
                             const Limits& limits, RefusalLogs& refusals, QThreadPool& inflaters)
    : QObject(socket)
    , m_socket(socket)
    , m_dispatcher(dispatcher)
    , m_key(key)
    , m_log(log)
    , m_limits(limits)
    , m_refusals(refusals)
    , m_inflaters(inflaters)
    , m_codec(kAuthFrameLimit)
    , m_deadline(limits.connection, this)
    , m_origin(QStringLiteral("TCP ") + peerName(socket->peerAddress()))
{
    m_socket->setReadBufferSize(kSocketBuffer);
    connect(m_socket, &QTcpSocket::readyRead, this, &TcpConnection::readFrames);
    // Sending can end the wait too: the loop in readFrames stops while too many reply bytes are
    // unsent, and a peer that has already sent its requests causes no new readyRead.
    connect(m_socket, &QTcpSocket::bytesWritten, this, &TcpConnection::readFrames);
    connect(m_socket, &QTcpSocket::disconnected, m_socket, &QObject::deleteLater);
    connect(&m_deadline, &ConnectionDeadline::expired, this, &TcpConnection::expired);
    m_deadline.awaitHead();
}

// Runs until no whole frame is left, a frame is being worked on, the connection is closing, or
// more than kMostUnsentBytes of replies wait. It is called again after each of the pauses.
void TcpConnection::readFrames()
{
    while (!m_busy && !m_closing && m_socket->bytesToWrite() <= kMostUnsentBytes) {
        // May be empty on a later pass or after a call, yet next() can still find a whole frame in
        // what the codec kept from an earlier read.
        const QByteArray bytes = m_socket->readAll();
        m_codec.feed(bytes);
        std::optional<FrameCodec::Frame> frame = m_codec.next();
        if (!frame) {
            if (m_codec.failed())
                brokenFrame(m_codec.error());
            // Before AUTH nothing extends the deadline; after it, a frame
            // under way must keep its pace, and any other arrival shows the
            // peer is there.
            else if (m_authenticated && m_codec.pendingBytes() > 0)
                m_deadline.awaitBody(m_codec.pendingBytes());
            else if (m_authenticated && !bytes.isEmpty())
                m_deadline.awaitActivity();
            return;
        }
        // The next frame's pace is counted from its own first byte.
        if (m_authenticated)
            m_deadline.awaitActivity();
        if (frame->compressed)
            inflateAndServe(std::move(*frame));
        else
            serve(frame->payload);
    }
}

void TcpConnection::inflateAndServe(FrameCodec::Frame frame)
{
    // Set before the work leaves this thread, so a readyRead that arrives meanwhile cannot start
    // the next frame ahead of this one.
    m_busy = true;
    m_deadline.suspend();
    // The frame and the limit are captured by value: the worker must not touch the codec, which
    // belongs to the connection's thread and may be gone before the worker ends.
    QtConcurrent::run(&m_inflaters, [frame = std::move(frame), limit = m_codec.maxPayload()] {
        return FrameCodec::payloadOf(frame, limit);
    }).then(this, [this](const FrameCodec::Payload& payload) {
        // Cleared before serve, because serve sets it again when it starts a call.
        m_busy = false;
        if (!payload.error.isEmpty())
            return brokenFrame(payload.error);
        // Before AUTH no restart is needed: serve then goes to authenticate, which either starts
        // the idle limit itself or closes the connection.
        if (m_authenticated)
            m_deadline.awaitActivity();
        serve(payload.bytes);
        // Picks up frames that waited during the inflation. If serve has started a call or closed
        // the connection, the loop condition ends this at once.
        readFrames();
    });
}

void TcpConnection::serve(const QByteArray& payload)
{
    if (!m_authenticated)
        return authenticate(payload);
    // An unreadable request line costs only an error reply. The frame around it was whole, so the
    // next one can still be found and the connection stays open.
    const std::optional<FrameCodec::Request> request = FrameCodec::decodeRequest(payload);
    if (!request) {
        m_log.warning(QStringLiteral("%1: request refused: no UTF-8 request line").arg(m_origin));
        return reply(false, QByteArrayLiteral("a request starts with one UTF-8 line: Method<TAB>arguments"));
    }
    m_busy = true;
    m_deadline.suspend();
    RemoteRequest call{request->method, std::nullopt, request->args, request->stream, m_origin};
    m_dispatcher
        .dispatch(std::move(call),
                  [](const RemoteReply& r) {
                      return FrameCodec::encodeFrame(
                          FrameCodec::encodeReply(r.ok(), r.ok() ? r.body : r.error.toUtf8()));
                  })
        .then(this, [this](const QByteArray& frame) {
            // The reply is written before m_busy is cleared and reading resumes, which keeps
            // replies in the order of the requests.
            m_socket->write(frame);
            m_busy = false;
            m_deadline.awaitActivity();
            readFrames();
        });
}

void TcpConnection::authenticate(const QByteArray& payload)
{
    // The prefix is tested first, so sliced never starts beyond the payload. All that follows the
    // tab is the key, compared as raw bytes.
    const QByteArrayView prefix("AUTH\t");
    if (!payload.startsWith(prefix) || !m_key.matches(QByteArrayView(payload).sliced(prefix.size())))
        return brokenFrame(kWrongKey);
    m_authenticated = true;
    // Lifts the 512 byte limit that held until now. With maxPayload at 10 MiB a frame may have
    // 10,485,760 + 65,536 = 10,551,296 bytes.
    m_codec.setMaxPayload(m_limits.maxPayload + kRequestLineRoom);
    // A request's line names its method, which bounds the stream after it.
    m_codec.limitByFirstLine([max = m_limits.maxPayload](QByteArrayView line) {
        // Without a tab the whole line is the method name: "Foo" and "Foo<TAB>1" both look up
        // "Foo".
        const qsizetype tab = line.indexOf('\t');
        return UploadLimits::largestStream(QString::fromUtf8(tab < 0 ? line : line.first(tab)), max);
    });
    m_deadline.awaitActivity();
    reply(true, {});
}

void TcpConnection::reply(bool ok, const QByteArray& data)
{
    m_socket->write(FrameCodec::encodeFrame(FrameCodec::encodeReply(ok, data)));
}

// Ends the connection for a frame that cannot be used. A peer with the key is told the reason; one
// without it gets kWrongKey whatever went wrong.
void TcpConnection::brokenFrame(const QString& error)
{
    if (m_authenticated) {
        m_log.warning(QStringLiteral("%1: connection closed: %2").arg(m_origin, error));
        return refuseAndClose(error);
    }
    refusedBeforeAuth(error);
    refuseAndClose(kWrongKey);
}

void TcpConnection::refusedBeforeAuth(const QString& reason)
{
    // Captures copies, not this: the throttled log may build the text when its interval ends, long
    // after the connection is gone.
    m_refusals.tcpRefusedAuth.warning(
        [origin = m_origin, reason] { return QStringLiteral("%1: connection refused: %2").arg(origin, reason); });
}

void TcpConnection::refuseAndClose(const QString& error)
{
    // Bytes can still arrive while the reply drains; m_closing keeps readFrames from acting on
    // them.
    m_closing = true;
    // Otherwise the deadline could abort the socket before the reply is out.
    m_deadline.suspend();
    reply(false, error.toUtf8());
    // Closes only after the pending bytes are written, so the peer can read the error;
    // disconnected then deletes the socket and this object with it.
    m_socket->disconnectFromHost();
}

void TcpConnection::expired(ConnectionDeadline::Kind kind)
{
    const ConnectionLimits& limits = m_limits.connection;
    if (kind == ConnectionDeadline::Kind::Head) {
        m_refusals.tcpLateAuth.warning([origin = m_origin, limit = secondsText(limits.headTimeout)] {
            return QStringLiteral("%1: connection closed: no whole AUTH frame within %2 s").arg(origin, limit);
        });
    } else if (kind == ConnectionDeadline::Kind::Body) {
        // The byte count and the elapsed time are taken now, as the text may be made later.
        // Idleness, the remaining kind, is not logged.
        m_refusals.tcpLateFrame.warning([origin = m_origin, received = m_codec.pendingBytes(),
                                         elapsed = secondsText(m_deadline.bodyElapsed()), limits] {
            return QStringLiteral("%1: connection closed: a frame came too slowly (%2 bytes in %3 s; a frame must "
                                  "come at %4 bytes a second after the first %5 s)")
                .arg(origin)
                .arg(received)
                .arg(elapsed)
                .arg(limits.bodyFloorRate)
                .arg(secondsText(limits.bodyGrace));
        });
    }
    // Drops unsent replies instead of waiting for a peer that may have stopped reading.
    m_socket->abort();
}

} // namespace vl::server
