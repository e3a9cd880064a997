#pragma once

// The order of the devices' requests and the database's snapshots, as
// numbers of one process-wide count. A snapshot (a cursor opened, a query
// run) that begins after the moment next() gave shows every write committed
// before that moment; a request noted with next() when it arrives is thus
// answered as of no earlier than its own arrival by a snapshot whose moment
// is later than its own. A count and not a clock: two moments are never
// equal, however fast they follow each other, and no clock can stand still.
//
// Threads: next() from any thread.

#include <QtGlobal>

namespace vl::server {

class ReadMoments {
public:
    // A moment later than every one given before.
    static quint64 next();
};

} // namespace vl::server
