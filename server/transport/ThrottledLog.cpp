#include "transport/ThrottledLog.h"

#include "core/ServerLog.h"

namespace vl::server {

ThrottledLog::ThrottledLog(ServerLog& log, std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent)
    , m_log(log)
{
    m_interval.setSingleShot(true);
    m_interval.setInterval(interval);
    connect(&m_interval, &QTimer::timeout, this, &ThrottledLog::intervalOver);
}

ThrottledLog::~ThrottledLog()
{
    if (m_unreported > 0)
        report();
}

void ThrottledLog::warning(Text text)
{
    ++m_unreported;
    m_lastText = std::move(text);
    if (!m_interval.isActive()) {
        report();
        m_interval.start();
    }
}

void ThrottledLog::intervalOver()
{
    if (m_unreported == 0)
        return;
    report();
    m_interval.start();
}

void ThrottledLog::report()
{
    m_log.warning(m_lastText(m_unreported));
    m_unreported = 0;
    m_lastText = nullptr;
}

} // namespace vl::server
