#pragma once

// A log entry for something a hostile peer can make happen as often as it
// likes (a refused connection, a connection closed for its late head): the
// first occurrence is logged at once, later ones at most once per interval,
// each line telling how many there were since the one before.
//
// Not thread-safe: used on the thread of the listeners.

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace vl {
class ServerLog;
} // namespace vl

namespace vl::server {

class ThrottledLog {
public:
    static constexpr std::chrono::minutes kDefaultInterval{1};

    // log must outlive this object.
    explicit ThrottledLog(ServerLog& log, std::chrono::milliseconds interval = kDefaultInterval);

    // One more occurrence; text(occurrences since the last line, this one
    // included) is logged as a warning unless a line went out within the interval.
    void warning(const std::function<QString(qint64 occurrences)>& text);

private:
    ServerLog& m_log;
    std::chrono::milliseconds m_interval;
    qint64 m_unreported = 0;
    std::optional<std::chrono::steady_clock::time_point> m_last;
};

} // namespace vl::server
