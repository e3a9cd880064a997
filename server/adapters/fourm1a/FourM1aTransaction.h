#pragma once

// One transaction on the adapter's connection for the length of a scope:
// begun on construction, committed by commit(), rolled back on destruction
// otherwise (an exception, an early return). A statement that fails inside
// the adapter's helpers (openQ, ExecQuery) rolls the connection's
// transaction back already; the guard then has nothing left to do.
// Use on the adapter thread; throws what the connection throws.

#include "adapters/base/ErpConnection.h"

namespace vl::server {

class FourM1aTransaction {
public:
    explicit FourM1aTransaction(ErpConnection& connection);
    ~FourM1aTransaction();
    FourM1aTransaction(const FourM1aTransaction&) = delete;
    FourM1aTransaction& operator=(const FourM1aTransaction&) = delete;

    // Throws when the transaction was rolled back meanwhile: what it held is gone.
    void commit();

private:
    ErpConnection& m_connection;
};

} // namespace vl::server
