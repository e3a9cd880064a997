/*
 * Steps one atomic count; the first moment is 1, so 0 lies before all.
 */
#include "adapters/base/ReadMoments.h"

#include <atomic>

namespace vl::server {

quint64 ReadMoments::next()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

} // namespace vl::server
