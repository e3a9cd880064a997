#pragma once

// What one peer may hold of the server, on both transports: how many
// connections may be open at once, how long a request head (or, over TCP,
// the AUTH frame) may take to arrive whole, and how long a connection may
// sit idle between requests. A device downloading or uploading never meets
// them: its heads arrive at once and it is never idle that long; a peer that
// connects and then dribbles or says nothing gives its connection back.

#include <chrono>

namespace vl::server {

struct ConnectionLimits {
    // Well under the usual 1,024 file handles of a process, which also holds
    // the ERP connection, the store, the log and the threads' own handles.
    static constexpr int kDefaultMaxConnections = 500;

    int maxConnections = kDefaultMaxConnections;
    // From a connection's start, or the first byte of a later request, until
    // its head is whole.
    std::chrono::milliseconds headTimeout{std::chrono::seconds(30)};
    // A kept-alive connection with nothing owed, or a body that stopped coming.
    std::chrono::milliseconds idleTimeout{std::chrono::seconds(120)};
};

} // namespace vl::server
