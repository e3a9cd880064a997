/*
 * Writes a DeviceSync as one line of space-separated parts and reads it back. Both directions
 * depend on the same order of parts, and the message comes last because it may contain spaces
 * itself.
 */
#include "DeviceSync.h"

#include <QList>

namespace vl::bench {

namespace {

constexpr int kDeviceSyncFigures = 7; // "done", six figures, the message

} // namespace

QByteArray DeviceSync::toLine() const
{
    // A line break inside the message would end the line early and cut off the rest.
    QString oneLine = message;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QByteArray("done ") + (completed ? "1 " : "0 ") + QByteArray::number(wall, 'f', 3) + ' '
        + QByteArray::number(remote, 'f', 3) + ' ' + QByteArray::number(database, 'f', 3) + ' '
        + QByteArray::number(cpu, 'f', 3) + ' ' + QByteArray::number(qlonglong(rows)) + ' ' + oneLine.toUtf8();
}

std::optional<DeviceSync> DeviceSync::fromLine(const QByteArray& line)
{
    // With an empty message, trimming also removes the space after the last figure. Seven parts
    // are then left, which still passes the check, and the message is read back empty.
    const QList<QByteArray> parts = line.trimmed().split(' ');
    if (parts.size() < kDeviceSyncFigures || parts[0] != "done")
        return std::nullopt;
    DeviceSync s;
    bool ok[6] = {};
    s.completed = parts[1].toInt(&ok[0]) == 1;
    s.wall = parts[2].toDouble(&ok[1]);
    s.remote = parts[3].toDouble(&ok[2]);
    s.database = parts[4].toDouble(&ok[3]);
    s.cpu = parts[5].toDouble(&ok[4]);
    s.rows = long(parts[6].toLongLong(&ok[5]));
    for (const bool figure : ok)
        if (!figure)
            return std::nullopt;
    s.message = QString::fromUtf8(parts.mid(kDeviceSyncFigures).join(' '));
    return s;
}

} // namespace vl::bench
