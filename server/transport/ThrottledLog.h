#pragma once

// A log entry for something a peer can make happen as often as it likes (a
// refused connection, a wrong key, a late head): the first occurrence is
// logged at once; the ones that follow within the interval are counted, and
// when the interval is over the count is logged (with the text of the last
// of them) and a new interval begins. An interval without occurrences ends
// the throttling: the next one is logged at once again. What is still
// counted when the log is destroyed is logged then, so the counts of all its
// lines add up to the occurrences.
//
// Every line ends with its count, in one wording for all kinds: the text of
// one occurrence, then " — 1 refused since the last report", or, for a count
// that may cover many peers, " — the last of 37 refused since the last
// report", so the peer the text names is read as the last one only.
//
// Lives on the thread of the listeners, whose event loop runs its timer.

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>

namespace vl {
class ServerLog;
} // namespace vl

namespace vl::server {

class ThrottledLog : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::minutes kDefaultInterval{1};

    // The text of one occurrence, made only when it is logged.
    using Text = std::function<QString()>;

    // log must outlive this object.
    explicit ThrottledLog(ServerLog& log, std::chrono::milliseconds interval = kDefaultInterval,
                          QObject* parent = nullptr);
    // Logs what is still counted.
    ~ThrottledLog() override;

    // One more occurrence.
    void warning(Text text);

private:
    void intervalOver();
    void report();

    ServerLog& m_log;
    QTimer m_interval; // runs while a line went out less than an interval ago
    qint64 m_unreported = 0;
    Text m_lastText; // of the last occurrence not yet reported
};

} // namespace vl::server
