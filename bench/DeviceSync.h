#pragma once

// How one device's full sync went, as a device process of the full-sync
// benchmark reports it on one line of its output and the benchmark reads it
// back (FullSyncDevice, FullSyncDevices).

#include <QByteArray>
#include <QString>

#include <optional>

namespace vl::bench {

struct DeviceSync {
    bool completed = false;
    QString message;     // what the download form shows at its end
    double wall = 0;     // seconds from the common start to this device's end
    double remote = 0;   // seconds the engine waited on the server
    double database = 0; // seconds it wrote its database, beside the fetching
    double cpu = 0;      // processor seconds of the device's process during the sync
    long rows = 0;       // rows in the device's database afterwards

    // "done" and the figures, the message last; one line without its end.
    QByteArray toLine() const;
    // None when line is not one toLine() wrote.
    static std::optional<DeviceSync> fromLine(const QByteArray& line);
};

} // namespace vl::bench
