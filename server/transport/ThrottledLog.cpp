#include "transport/ThrottledLog.h"

#include "core/ServerLog.h"

namespace vl::server {

ThrottledLog::ThrottledLog(ServerLog& log, std::chrono::milliseconds interval)
    : m_log(log)
    , m_interval(interval)
{
}

void ThrottledLog::warning(const std::function<QString(qint64)>& text)
{
    ++m_unreported;
    const auto now = std::chrono::steady_clock::now();
    if (m_last && now - *m_last < m_interval)
        return;
    m_log.warning(text(m_unreported));
    m_unreported = 0;
    m_last = now;
}

} // namespace vl::server
