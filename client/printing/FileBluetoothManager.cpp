/*
 * Answers the printing code's Bluetooth questions from a text file and turns a device's address
 * into a link. pairedDevices copies addresses out unchecked and createLink is the first to
 * interpret them, so a mistyped address still appears among the printers and fails only when a
 * link to it is made.
 */
#include "client/printing/FileBluetoothManager.h"

#include "client/printing/BluetoothError.h"
#include "client/printing/FileBluetoothLink.h"
#include "client/printing/TcpBluetoothLink.h"

#include <QDir>
#include <QFile>

namespace vl::client {

FileBluetoothManager::FileBluetoothManager(QString homeFolder)
    : m_home(std::move(homeFolder))
{
}

QString FileBluetoothManager::filePath() const
{
    return QDir(m_home).filePath(QString::fromLatin1(kFileName));
}

bool FileBluetoothManager::adapterOn() const
{
    return QFile::exists(filePath());
}

QList<BluetoothDevice> FileBluetoothManager::pairedDevices() const
{
    QList<BluetoothDevice> devices;
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return devices;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        // Trimming first drops the CR of a CR LF file and also a leading tab, so a line without a
        // name has no separator left and is skipped.
        const QString line = raw.trimmed();
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab <= 0)
            continue;
        devices.append({line.left(tab).trimmed(), line.mid(tab + 1).trimmed()});
    }
    return devices;
}

QList<BluetoothService> FileBluetoothManager::services(const BluetoothDevice&) const
{
    return {{QStringLiteral("SerialPort"), QString::fromLatin1(kSerialPortUuid)}};
}

std::unique_ptr<BluetoothLink> FileBluetoothManager::createLink(const BluetoothDevice& device, const QString&, bool)
{
    const QString& address = device.address;
    if (address.startsWith(QLatin1String("file:")))
        return std::make_unique<FileBluetoothLink>(address.mid(5));
    if (address.startsWith(QLatin1String("tcp:"))) {
        const QString target = address.mid(4);
        // The last colon splits host from port, so "::1:9100" gives host "::1" and port 9100.
        const qsizetype colon = target.lastIndexOf(QLatin1Char(':'));
        bool ok = false;
        const uint port = colon > 0 ? target.mid(colon + 1).toUInt(&ok) : 0;
        // The range is checked before the cast to quint16, where 70000 would wrap to 4464; a
        // rejected target falls through to the error below.
        if (ok && port > 0 && port <= 65535)
            return std::make_unique<TcpBluetoothLink>(target.left(colon), quint16(port), kConnectTimeoutMs,
                                                      kSendTimeoutMs);
    }
    throw BluetoothError(QStringLiteral("%1 cihazının adresi anlaşılamadı: %2").arg(device.name, address));
}

} // namespace vl::client
