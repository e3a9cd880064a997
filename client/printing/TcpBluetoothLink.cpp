/*
 * Makes QTcpSocket blocking: each operation starts the socket's work and waits for it, and failed
 * connects and sends are thrown as BluetoothError.
 */
#include "client/printing/TcpBluetoothLink.h"

#include "client/printing/BluetoothError.h"

namespace vl::client {

TcpBluetoothLink::TcpBluetoothLink(QString host, quint16 port, int connectTimeoutMs, int sendTimeoutMs)
    : m_host(std::move(host))
    , m_port(port)
    , m_connectMs(connectTimeoutMs)
    , m_sendMs(sendTimeoutMs)
{
}

void TcpBluetoothLink::connectLink()
{
    m_socket.connectToHost(m_host, m_port);
    if (!m_socket.waitForConnected(m_connectMs)) {
        const QString error = m_socket.errorString();
        // Drops the half-made connection so that a later connectLink starts from an unconnected
        // socket.
        m_socket.abort();
        throw BluetoothError(error);
    }
}

bool TcpBluetoothLink::isConnected() const
{
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

void TcpBluetoothLink::send(const QByteArray& bytes)
{
    if (m_socket.write(bytes) != bytes.size())
        throw BluetoothError(m_socket.errorString());
    // write() only queues the bytes. The time limit applies to each wait, so it starts again
    // whenever some bytes have gone out.
    while (m_socket.bytesToWrite() > 0) {
        if (!m_socket.waitForBytesWritten(m_sendMs))
            throw BluetoothError(m_socket.errorString());
    }
}

void TcpBluetoothLink::close()
{
    if (m_socket.state() == QAbstractSocket::UnconnectedState)
        return;
    m_socket.disconnectFromHost();
    // disconnectFromHost may already have finished, and then there is nothing to wait for.
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_socket.waitForDisconnected(m_sendMs);
}

} // namespace vl::client
