#pragma once

// One client of the TCP transport. The first frame must be "AUTH<TAB>key",
// at most kAuthFrameLimit bytes, whole within the head limit from the
// connection's start; a wrong key is answered with an error and the
// connection closed. Then each request frame is dispatched and answered in
// turn: the next frame is read only once the previous reply is written, so a
// client cannot pile up work. A broken frame (over the size limit or over
// what its method can ever need, unknown flags, corrupt zlib) gets an error
// reply and ends the connection, and so does idleness beyond the idle limit
// while no call runs. Child of its socket.

#include "transport/ConnectionDeadline.h"
#include "transport/FrameCodec.h"

#include <QObject>

class QTcpSocket;

namespace vl {
class ServerLog;
} // namespace vl

namespace vl::server {

class ApiKey;
class RemoteDispatcher;
class ThrottledLog;

class TcpConnection : public QObject {
    Q_OBJECT
public:
    // Room for "AUTH", a tab and any key a person would set: the frame comes
    // before the peer is known, so it may not make the server keep more.
    static constexpr qint64 kAuthFrameLimit = 512;

    struct Limits {
        qint64 maxPayload = 0; // the largest stream of a request
        ConnectionLimits connection;
    };

    // dispatcher, key, log and lateAuth (connections closed before their
    // AUTH frame came) must outlive the connection.
    TcpConnection(QTcpSocket* socket, RemoteDispatcher& dispatcher, const ApiKey& key, ServerLog& log,
                  const Limits& limits, ThrottledLog& lateAuth);

private:
    void readFrames();
    void serve(const QByteArray& payload);
    void authenticate(const QByteArray& payload);
    void reply(bool ok, const QByteArray& data);
    void refuseAndClose(const QString& error);
    void expired(ConnectionDeadline::Kind kind);

    QTcpSocket* m_socket;
    RemoteDispatcher& m_dispatcher;
    const ApiKey& m_key;
    ServerLog& m_log;
    Limits m_limits;
    ThrottledLog& m_lateAuth;
    FrameCodec m_codec;
    ConnectionDeadline m_deadline;
    QString m_origin;
    bool m_authenticated = false;
    bool m_busy = false; // a call is running; frames wait in the socket
    bool m_closing = false;
};

} // namespace vl::server
