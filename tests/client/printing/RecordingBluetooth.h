#pragma once

// A Bluetooth adapter for tests: paired devices and services as the test
// sets them, links that record every connect, send and close, and failures
// on demand (a connect, or the n-th send).

#include "client/printing/BluetoothManager.h"

#include <QByteArray>
#include <QStringList>

namespace vl::test {

class RecordingBluetooth : public vl::client::BluetoothManager {
public:
    bool on = true;
    QList<vl::client::BluetoothDevice> devices;
    QList<vl::client::BluetoothService> serviceList{{QStringLiteral("SerialPort"), QStringLiteral("spp")}};
    // Non-empty: every connect fails with this text.
    QString connectError;
    // The index (from 0, over the whole test) of the send that fails; -1 none.
    int failingSend = -1;

    // "connect <uuid> secure|plain", "close", "cancel", in order.
    QStringList events;
    // Every send that succeeded.
    QList<QByteArray> sent;
    int sendAttempts = 0;

    // The bytes sent, joined.
    QByteArray bytes() const;

    bool adapterOn() const override { return on; }
    QList<vl::client::BluetoothDevice> pairedDevices() const override { return devices; }
    QList<vl::client::BluetoothService> services(const vl::client::BluetoothDevice&) const override
    {
        return serviceList;
    }
    std::unique_ptr<vl::client::BluetoothLink> createLink(const vl::client::BluetoothDevice& device,
                                                          const QString& uuid, bool secure) override;
    void cancelDiscovery() override { events.append(QStringLiteral("cancel")); }
};

} // namespace vl::test
