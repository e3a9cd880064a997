#include "transport/TcpTransport.h"

#include "transport/TcpConnection.h"

#include <QTcpSocket>

namespace vl::server {

TcpTransport::TcpTransport(RemoteDispatcher& dispatcher, const ApiKey& key, ServerLog& log, qint64 maxPayload,
                           QObject* parent)
    : QObject(parent)
    , m_dispatcher(dispatcher)
    , m_key(key)
    , m_log(log)
    , m_maxPayload(maxPayload)
{
    connect(&m_server, &QTcpServer::newConnection, this, &TcpTransport::accept);
}

bool TcpTransport::listen(quint16 port, QString* error)
{
    if (m_server.listen(QHostAddress::Any, port))
        return true;
    if (error)
        *error = m_server.errorString();
    return false;
}

void TcpTransport::close()
{
    m_server.close();
    for (QTcpSocket* socket : m_server.findChildren<QTcpSocket*>())
        socket->abort();
}

void TcpTransport::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection())
        new TcpConnection(socket, m_dispatcher, m_key, m_log, m_maxPayload);
}

} // namespace vl::server
