/*
 * Appends print bytes to a file, turning a failed open, a short write or a failed flush into a
 * BluetoothError; connectLink must come before send.
 */
#include "client/printing/FileBluetoothLink.h"

#include "client/printing/BluetoothError.h"

namespace vl::client {

FileBluetoothLink::FileBluetoothLink(const QString& path)
    : m_file(path)
{
}

void FileBluetoothLink::connectLink()
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw BluetoothError(m_file.errorString());
}

void FileBluetoothLink::send(const QByteArray& bytes)
{
    if (m_file.write(bytes) != bytes.size() || !m_file.flush())
        throw BluetoothError(m_file.errorString());
}

} // namespace vl::client
