#pragma once

// One salesperson's device for the full-sync benchmark, in a process of its
// own as a real device is (its own allocator, its own SQLite): the client's
// own download engine on its worker thread, with a new database in a home
// folder of its own. The process reads the server's API key as its first
// line of input, prints "ready" once its database is made, starts its sync
// on the line "go" and prints how it went (DeviceSync::toLine).
//
// Needs the process's QCoreApplication (it delivers the engine's signals).

#include <QtGlobal>

namespace vl::bench {

class FullSyncDevice {
public:
    // The whole life of a device process syncing from the server on port;
    // its exit code.
    static int run(quint16 port);
};

} // namespace vl::bench
