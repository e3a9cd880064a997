#pragma once

// One client of the TCP transport. The first frame must be "AUTH<TAB>key",
// at most kAuthFrameLimit bytes, whole within the head limit from the
// connection's start; a wrong key, or any first frame that is not a whole
// AUTH frame, is answered "missing or wrong API key" (a peer without the key
// learns nothing of the limits) and the connection closed. Then each request
// frame is dispatched and answered in turn: the next frame is read only once
// the previous reply is written and at most kMostUnsentBytes of replies wait
// to be sent, so a client cannot pile up work or replies. A compressed frame
// is inflated on the pool of inflaters, never on the thread of the
// listeners. A broken frame (over the size limit or over what its method can
// ever need, unknown flags, corrupt zlib) gets an error reply and ends the
// connection; a frame coming slower than the floor rate after the grace
// (ConnectionLimits), or idleness beyond the idle limit while no call runs,
// ends it without a reply.
// What a peer does before its AUTH succeeds, and frames that come too
// slowly, are logged throttled (RefusalLogs). Child of its socket.

#include "transport/ConnectionDeadline.h"
#include "transport/FrameCodec.h"

#include <QObject>

class QTcpSocket;
class QThreadPool;

namespace vl {
class ServerLog;
} // namespace vl

namespace vl::server {

class ApiKey;
class RemoteDispatcher;
struct RefusalLogs;

class TcpConnection : public QObject {
    Q_OBJECT
public:
    // Room for "AUTH", a tab and any key a person would set: the frame comes
    // before the peer is known, so it may not make the server keep more.
    static constexpr qint64 kAuthFrameLimit = 512;
    // Replies written but not yet taken by a peer that reads slowly.
    static constexpr qint64 kMostUnsentBytes = 1024 * 1024;

    struct Limits {
        qint64 maxPayload = 0; // the largest stream of a request
        ConnectionLimits connection;
    };

    // dispatcher, key, log, refusals and inflaters must outlive the connection.
    TcpConnection(QTcpSocket* socket, RemoteDispatcher& dispatcher, const ApiKey& key, ServerLog& log,
                  const Limits& limits, RefusalLogs& refusals, QThreadPool& inflaters);

private:
    void readFrames();
    void inflateAndServe(FrameCodec::Frame frame);
    void serve(const QByteArray& payload);
    void authenticate(const QByteArray& payload);
    void reply(bool ok, const QByteArray& data);
    void brokenFrame(const QString& error);
    void refusedBeforeAuth(const QString& reason);
    void refuseAndClose(const QString& error);
    void expired(ConnectionDeadline::Kind kind);

    QTcpSocket* m_socket;
    RemoteDispatcher& m_dispatcher;
    const ApiKey& m_key;
    ServerLog& m_log;
    Limits m_limits;
    RefusalLogs& m_refusals;
    QThreadPool& m_inflaters;
    FrameCodec m_codec;
    ConnectionDeadline m_deadline;
    QString m_origin;
    bool m_authenticated = false;
    bool m_busy = false; // a frame is being inflated or a call runs; frames wait in the socket
    bool m_closing = false;
};

} // namespace vl::server
