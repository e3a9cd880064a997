#pragma once

// One client of the TCP transport. The first frame must be "AUTH<TAB>key";
// a wrong key is answered with an error and the connection closed. Then each
// request frame is dispatched and answered in turn: the next frame is read
// only once the previous reply is written, so a client cannot pile up work.
// A broken frame (over the size limit, unknown flags, corrupt zlib) gets an
// error reply and ends the connection. Child of its socket.

#include "transport/FrameCodec.h"

#include <QObject>

class QTcpSocket;

namespace vl {
class ServerLog;
} // namespace vl

namespace vl::server {

class ApiKey;
class RemoteDispatcher;

class TcpConnection : public QObject {
    Q_OBJECT
public:
    // dispatcher, key and log must outlive the connection.
    TcpConnection(QTcpSocket* socket, RemoteDispatcher& dispatcher, const ApiKey& key, ServerLog& log,
                  qint64 maxPayload);

private:
    void readFrames();
    void serve(const QByteArray& payload);
    void authenticate(const QByteArray& payload);
    void reply(bool ok, const QByteArray& data);
    void refuseAndClose(const QString& error);

    QTcpSocket* m_socket;
    RemoteDispatcher& m_dispatcher;
    const ApiKey& m_key;
    ServerLog& m_log;
    FrameCodec m_codec;
    QString m_origin;
    bool m_authenticated = false;
    bool m_busy = false; // a call is running; frames wait in the socket
    bool m_closing = false;
};

} // namespace vl::server
