#pragma once

// The Bluetooth adapter of this build, where no Bluetooth stack exists: the
// file BLUETOOTH.TXT in the client's home folder lists the paired printers,
// one a line, as
//     name<TAB>tcp:HOST:PORT     a raw socket (a network printer or a bridge)
//     name<TAB>file:PATH         the bytes are appended to a file
// Each device offers one service, "SerialPort". Without the file the adapter
// is off. The file is read anew on every question, so a change is seen at
// the next print. UI thread.

#include "client/printing/BluetoothManager.h"

namespace vl::client {

class FileBluetoothManager : public BluetoothManager {
public:
    static constexpr char kFileName[] = "BLUETOOTH.TXT";
    static constexpr int kConnectTimeoutMs = 5000;
    static constexpr int kSendTimeoutMs = 10000;

    explicit FileBluetoothManager(QString homeFolder);

    bool adapterOn() const override;
    QList<BluetoothDevice> pairedDevices() const override;
    QList<BluetoothService> services(const BluetoothDevice& device) const override;
    std::unique_ptr<BluetoothLink> createLink(const BluetoothDevice& device, const QString& uuid, bool secure) override;
    void cancelDiscovery() override {}

private:
    QString filePath() const;

    QString m_home;
};

} // namespace vl::client
