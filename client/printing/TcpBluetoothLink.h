#pragma once

// A printer link over a raw TCP socket (a network printer, or a serial
// bridge standing in for Bluetooth). Connect and every send wait at most
// their time limits. One thread.

#include "client/printing/BluetoothLink.h"

#include <QString>
#include <QTcpSocket>

namespace vl::client {

class TcpBluetoothLink : public BluetoothLink {
public:
    TcpBluetoothLink(QString host, quint16 port, int connectTimeoutMs, int sendTimeoutMs);

    void connectLink() override;
    bool isConnected() const override;
    void send(const QByteArray& bytes) override;
    void close() override;

private:
    QString m_host;
    quint16 m_port;
    int m_connectMs;
    int m_sendMs;
    QTcpSocket m_socket;
};

} // namespace vl::client
