#pragma once

// One statement's result kept open and read a few rows at a time, while the
// same connection runs other statements in between: the pages of one paged
// download read from a single forward-only result rather than one limited
// query each. Made by ErpConnection::openCursor.
//
// Threads: used and destroyed on its connection's thread, and destroyed
// before its connection closes. The result runs in a read transaction of its
// own, so it sees the database as it was when it opened; on Firebird it
// neither waits for nor holds up the writes of other transactions.
// Errors: fetch throws DatabaseError for what the database reports.

#include "adapters/base/ErpConnection.h"

namespace vl::server {

class ErpCursor {
public:
    virtual ~ErpCursor() = default;

    // Up to limit further rows in the result's order; fewer only where the
    // result ends.
    virtual QueryRows fetch(int limit) = 0;
};

} // namespace vl::server
