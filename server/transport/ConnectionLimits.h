#pragma once

// What one peer may hold of the server, on both transports: how many
// connections may be open at once, how long a request head (or, over TCP,
// the AUTH frame) may take to arrive whole, how fast a request body (over
// TCP: a frame after AUTH) must come, and how long a connection may sit idle
// between requests. A device downloading or uploading never meets them: its
// heads arrive at once, its bodies come at the pace of its network and it is
// never idle that long; a peer that connects and then dribbles or says
// nothing gives its connection back.

#include <QString>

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
    // A kept-alive connection with nothing owed.
    std::chrono::milliseconds idleTimeout{std::chrono::seconds(120)};
    // From a body's first byte, bodyFloorRate bytes a second must have come
    // on average once bodyGrace is over: a body of n bytes is whole within
    // bodyGrace + n / bodyFloorRate however it is sent, and one that stalls
    // after a fast start is not cut off sooner than its pace allows. A device
    // on the slowest mobile link still sends several times the floor.
    std::chrono::milliseconds bodyGrace{std::chrono::seconds(10)};
    qint64 bodyFloorRate = 1024; // bytes a second, above 0
};

// A limit or a time as the log quotes it, in seconds: "30", "0.3".
inline QString secondsText(std::chrono::milliseconds time)
{
    return QString::number(double(time.count()) / 1000.0);
}

} // namespace vl::server
