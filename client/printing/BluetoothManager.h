#pragma once

// The device's Bluetooth adapter as the printing screens need it: on or off,
// the paired devices, a device's services (name and UUID), a link to one
// service, and the cancelling of device discovery. The program uses
// FileBluetoothManager; tests use a recording double.

#include "client/printing/BluetoothLink.h"

#include <QList>
#include <QString>

#include <memory>

namespace vl::client {

struct BluetoothDevice {
    QString name;
    // How the backend reaches the device.
    QString address;
};

struct BluetoothService {
    QString name;
    QString uuid;
};

class BluetoothManager {
public:
    // The UUID of the serial port profile.
    static constexpr char kSerialPortUuid[] = "00001101-0000-1000-8000-00805F9B34FB";

    virtual ~BluetoothManager() = default;
    virtual bool adapterOn() const = 0;
    virtual QList<BluetoothDevice> pairedDevices() const = 0;
    virtual QList<BluetoothService> services(const BluetoothDevice& device) const = 0;
    // A link to the service uuid of device, not yet connected. Throws
    // BluetoothError when the device cannot be reached at all.
    virtual std::unique_ptr<BluetoothLink> createLink(const BluetoothDevice& device, const QString& uuid,
                                                      bool secure) = 0;
    virtual void cancelDiscovery() = 0;
};

} // namespace vl::client
