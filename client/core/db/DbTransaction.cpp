#include "client/core/db/DbTransaction.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"

namespace vl::client {

DbTransaction::DbTransaction(TvlDM& dm)
    : m_dm(dm)
    , m_lock(dm.lock())
{
    m_dm.beginTransaction();
}

DbTransaction::~DbTransaction()
{
    if (!m_open)
        return;
    try {
        m_dm.rollbackTransaction();
    } catch (const DbError&) {
        // Already shown; the connection has ended the transaction itself.
    }
}

void DbTransaction::commit()
{
    m_dm.commitTransaction();
    m_open = false;
}

} // namespace vl::client
