#pragma once

// A client connection to one service of a paired printer, as the Bluetooth
// writer uses it: connect (secure or not, chosen when the link is made),
// send bytes, close. Every wait has a time limit. Not thread-safe: one
// thread uses a link. connectLink and send throw BluetoothError.

#include <QByteArray>

namespace vl::client {

class BluetoothLink {
public:
    virtual ~BluetoothLink() = default;
    virtual void connectLink() = 0;
    virtual bool isConnected() const = 0;
    // Sends all bytes or throws.
    virtual void send(const QByteArray& bytes) = 0;
    virtual void close() = 0;
};

} // namespace vl::client
