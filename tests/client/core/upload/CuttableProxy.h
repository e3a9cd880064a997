#pragma once

// A TCP relay on a loopback port in front of the server, standing for the
// network between device and server: cut() drops every connection and stops
// listening (the server is gone for the device), restore() listens again on
// the same port. Lives on the thread that made it, whose event loop must run.

#include <QList>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

namespace vl::test {

class CuttableProxy : public QObject {
    Q_OBJECT
public:
    explicit CuttableProxy(quint16 targetPort);
    ~CuttableProxy() override;

    quint16 port() const { return m_port; }
    void cut();
    void restore();

private:
    void accept();

    quint16 m_targetPort;
    quint16 m_port = 0;
    QTcpServer m_server;
    QList<QTcpSocket*> m_sockets;
};

} // namespace vl::test
