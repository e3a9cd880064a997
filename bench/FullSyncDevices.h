#pragma once

// Several devices' full syncs at once against one server: each device is the
// client's own download engine on its worker thread, with a database of its
// own in a home folder of its own, and all start together, as a company's
// salespeople refresh their devices in the same quarter hour.
//
// Runs on the thread of the application's event loop, which delivers the
// engines' progress signals meanwhile.

#include <QByteArray>
#include <QString>

#include <vector>

namespace vl::bench {

struct DeviceSync {
    bool completed = false;
    QString message;     // what the download form shows at its end
    double wall = 0;     // seconds from the common start to this device's end
    double remote = 0;   // seconds the engine waited on the server
    double database = 0; // seconds it wrote its database, beside the fetching
    long rows = 0;       // rows in the device's database afterwards
};

class FullSyncDevices {
public:
    static std::vector<DeviceSync> syncAtOnce(int devices, quint16 port, const QByteArray& apiKey);
};

} // namespace vl::bench
