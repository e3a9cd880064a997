/*
 * Writes the first warning at once and folds those that follow into one line per interval. The
 * running timer marks the throttled state; m_unreported and m_lastText hold what the next report
 * will say. Four warnings at 0, 10, 20 and 30 s with a one minute interval give a line for 1 at 0
 * s and one for 3 at 60 s.
 */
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
    // The single-shot timer is not restarted here, so the next warning finds it inactive and is
    // logged at once.
    if (m_unreported == 0)
        return;
    report();
    m_interval.start();
}

void ThrottledLog::report()
{
    const QString count = m_unreported == 1
        ? QStringLiteral("1 refused since the last report")
        : QStringLiteral("the last of %1 refused since the last report").arg(m_unreported);
    m_log.warning(m_lastText() + QStringLiteral(" — ") + count);
    m_unreported = 0;
    m_lastText = nullptr;
}

} // namespace vl::server
