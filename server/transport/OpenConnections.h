#pragma once

// The connections open at once, over HTTP and TCP together: each holds a
// file handle, and a process out of handles can neither accept a device nor
// open a file. A connection over the limit is refused at once; refusals are
// logged throttled (ThrottledLog), so a flood of them cannot flood the log too.
//
// Lives on the thread of the listeners; it must outlive them and their sockets.

#include <QString>

class QAbstractSocket;

namespace vl::server {

class ThrottledLog;

class OpenConnections {
public:
    // refusals must outlive this object.
    OpenConnections(int limit, ThrottledLog& refusals);

    // Counts socket as open until it is disconnected or destroyed, when there
    // is room; otherwise logs the refusal and returns false (the caller
    // closes the socket). origin names the transport and the peer for the log.
    bool admit(QAbstractSocket& socket, const QString& origin);

    int open() const { return m_open; }
    int limit() const { return m_limit; }

private:
    int m_limit;
    int m_open = 0;
    ThrottledLog& m_refusals;
};

} // namespace vl::server
