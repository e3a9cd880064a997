#pragma once

// The log lines that a peer without the key can cause as often as it likes,
// and the closing of bodies that come too slowly (which a peer with the key
// can repeat on hundreds of connections at once), one throttled kind each
// (ThrottledLog), so that a flood of them cannot fill the disk with the log.
// Shared by both transports; other refused requests and calls of a peer with
// the key are logged one line each, as they are rare.
//
// Lives on the thread of the listeners; it must outlive them and their sockets.

#include "transport/ThrottledLog.h"

namespace vl::server {

struct RefusalLogs {
    // log must outlive the logs.
    explicit RefusalLogs(ServerLog& log, std::chrono::milliseconds interval = ThrottledLog::kDefaultInterval);

    ThrottledLog connectionLimit; // either transport: too many connections open
    ThrottledLog httpWrongKey;    // a remote call without the key, or with a wrong one
    ThrottledLog httpRefusedHead; // a request not read past its head: too large, without a length
    ThrottledLog httpNotFound;    // no such file, or a file asked for with another verb than GET
    ThrottledLog httpLateHead;    // a connection closed for a head not whole in time
    ThrottledLog httpLateBody;    // a connection closed for a body coming too slowly
    ThrottledLog tcpRefusedAuth;  // a wrong key, or a broken frame, before AUTH succeeded
    ThrottledLog tcpLateAuth;     // a connection closed for an AUTH frame not whole in time
    ThrottledLog tcpLateFrame;    // a connection closed for a frame after AUTH coming too slowly
};

} // namespace vl::server
