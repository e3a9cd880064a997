/*
 * Pairs each accepted client with an upstream socket to the target port and passes bytes both ways
 * through Qt signals alone. accept() lists both ends of a pair, which is how cut() reaches them;
 * restore() reopens the listener only, so a client must connect anew after a cut.
 */
#include "CuttableProxy.h"

#include <QTcpSocket>

#include <stdexcept>

namespace vl::test {

CuttableProxy::CuttableProxy(quint16 targetPort)
    : m_targetPort(targetPort)
{
    connect(&m_server, &QTcpServer::newConnection, this, &CuttableProxy::accept);
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error(m_server.errorString().toStdString());
    // Port 0 let the system choose; the number is kept because restore() has to listen on the same
    // one.
    m_port = m_server.serverPort();
}

CuttableProxy::~CuttableProxy()
{
    cut();
}

void CuttableProxy::accept()
{
    while (QTcpSocket* client = m_server.nextPendingConnection()) {
        auto* upstream = new QTcpSocket(this);
        client->setParent(this);
        m_sockets.append(client);
        m_sockets.append(upstream);
        // Bytes that come before the upstream is connected stay in the client's buffer, and the
        // connected handler sends them.
        connect(client, &QTcpSocket::readyRead, upstream, [client, upstream] {
            if (upstream->state() == QAbstractSocket::ConnectedState)
                upstream->write(client->readAll());
        });
        connect(upstream, &QTcpSocket::connected, client, [client, upstream] { upstream->write(client->readAll()); });
        connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
        connect(client, &QTcpSocket::disconnected, upstream, &QTcpSocket::disconnectFromHost);
        connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        upstream->connectToHost(QHostAddress::LocalHost, m_targetPort);
    }
}

void CuttableProxy::cut()
{
    m_server.close();
    for (QTcpSocket* s : std::as_const(m_sockets)) {
        s->abort();
        s->deleteLater();
    }
    m_sockets.clear();
}

void CuttableProxy::restore()
{
    if (!m_server.isListening() && !m_server.listen(QHostAddress::LocalHost, m_port))
        throw std::runtime_error(m_server.errorString().toStdString());
}

} // namespace vl::test
