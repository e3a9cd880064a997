/*
 * A single one-shot timer serves all kinds of deadline, and m_kind tells which one it is running
 * for, so starting one replaces another.
 */
#include "transport/ConnectionDeadline.h"

#include <algorithm>
#include <utility>

namespace vl::server {

ConnectionDeadline::ConnectionDeadline(const ConnectionLimits& limits, QObject* parent)
    : QObject(parent)
    , m_limits(limits)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Cleared before the signal, so a slot may start a new deadline without it being
        // overwritten.
        const Kind kind = std::exchange(m_kind, Kind::None);
        emit expired(kind);
    });
}

void ConnectionDeadline::awaitHead()
{
    if (m_kind == Kind::Head)
        return;
    m_kind = Kind::Head;
    m_timer.start(m_limits.headTimeout);
}

void ConnectionDeadline::awaitBody(qint64 received)
{
    if (m_kind != Kind::Body) {
        m_kind = Kind::Body;
        m_bodyClock.start();
    }
    // With a floor of 1024 bytes a second and a grace of 10 s, 20480 bytes earn 20 s; if 12 s have
    // passed, 18 s remain. A body already behind gets 0 and expires at the next turn of the event
    // loop.
    const std::chrono::milliseconds earned(received * 1000 / std::max<qint64>(1, m_limits.bodyFloorRate));
    m_timer.start(std::max(m_limits.bodyGrace + earned - bodyElapsed(), std::chrono::milliseconds(0)));
}

void ConnectionDeadline::awaitActivity()
{
    m_kind = Kind::Idle;
    m_timer.start(m_limits.idleTimeout);
}

void ConnectionDeadline::suspend()
{
    m_kind = Kind::None;
    m_timer.stop();
}

} // namespace vl::server
