#pragma once

// Several devices' full syncs at once against one server, each device a
// process of its own (this program, started with --device-sync; see
// FullSyncDevice), as separate devices are: no device shares an allocator,
// SQLite's locks or a processor's caches with another beyond what the
// machine does. All get ready first (their databases made), then start
// together, as a company's salespeople refresh their devices in the same
// quarter hour.
//
// Errors: std::runtime_error when a device process does not start, get
// ready or report.

#include "DeviceSync.h"

#include <QByteArray>

#include <vector>

namespace vl::bench {

class FullSyncDevices {
public:
    // The option that makes this program a device process; the port follows it.
    static constexpr const char* kDeviceOption = "--device-sync";

    static std::vector<DeviceSync> syncAtOnce(int devices, quint16 port, const QByteArray& apiKey);
};

} // namespace vl::bench
