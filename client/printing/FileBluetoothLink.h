#pragma once

// A printer link that appends the bytes to a file (a printer device node or
// a capture file). One thread.

#include "client/printing/BluetoothLink.h"

#include <QFile>

namespace vl::client {

class FileBluetoothLink : public BluetoothLink {
public:
    explicit FileBluetoothLink(const QString& path);

    void connectLink() override;
    bool isConnected() const override { return m_file.isOpen(); }
    void send(const QByteArray& bytes) override;
    void close() override { m_file.close(); }

private:
    QFile m_file;
};

} // namespace vl::client
