#include "FourM1aTransaction.h"

#include "store/AdapterError.h"

namespace vl::server {

FourM1aTransaction::FourM1aTransaction(ErpConnection& connection)
    : m_connection(connection)
{
    m_connection.beginTransaction();
}

FourM1aTransaction::~FourM1aTransaction()
{
    if (!m_connection.inTransaction())
        return;
    try {
        m_connection.rollback();
    } catch (...) {
        // The connection is gone, and with it what the transaction held.
    }
}

void FourM1aTransaction::commit()
{
    if (!m_connection.inTransaction())
        throw AdapterError(QStringLiteral("the 4M1A transaction was rolled back before it could be committed"));
    m_connection.commit();
}

} // namespace vl::server
