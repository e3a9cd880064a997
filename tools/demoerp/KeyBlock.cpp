/*
 * Serves keys from a reserved half-open range, m_next up to but excluding m_end, and fetches
 * another range once it is used up.
 */
#include "demoerp/KeyBlock.h"

#include "demoerp/FirebirdSql.h"

#include <limits>
#include <stdexcept>

namespace vl::tools {

KeyBlock::KeyBlock(QSqlDatabase& db, QString generator, qint64 blockSize)
    : m_db(db)
    , m_generator(std::move(generator))
    , m_blockSize(blockSize)
{
}

qint32 KeyBlock::next()
{
    // Both start at 0, so the first call reserves. A block of 4096 starting at 1 sets m_end to
    // 4097.
    if (m_next == m_end) {
        m_next = reserveGeneratorValues(m_db, m_generator, m_blockSize);
        m_end = m_next + m_blockSize;
    }
    if (m_next > std::numeric_limits<qint32>::max())
        throw std::runtime_error(m_generator.toStdString() + " has run past the INTEGER keys");
    return qint32(m_next++);
}

} // namespace vl::tools
