#pragma once

// The background sender: runs the upload operations of one TVLSender in a
// fixed order, pass after pass, until it is stopped. A pass starts with the
// new stock cards and customers and ends with the order deliveries; each
// step that ran is followed by a short pause.
//
// Pausing: setWait(true) (the main menu, while a screen it opened is on top)
// lets the step in progress finish and skips the rest of the pass; the
// thread then waits on a signal until setWait(false). A pass in which a call
// failed (a refused document, a server that cannot be reached) is followed
// by a back-off that doubles up to a limit, so a failing server is not
// called again at once; a pass without failures resets it.
//
// Status: "Gönderiyor..." at the start of a pass, the operations' own texts
// while they send, and after a whole pass without a failure "Gönderim
// Tamamlandı" with the time it ended; that text stands through the passes
// after it until one sends something or fails, so the line never says the
// sender is busy when it has nothing left to do.
//
// Stopping: the destructor (or stop()) ends the thread after the row in
// progress has been sent and marked, and waits for it. setWait and stop may
// be called from any thread and return at once; the status texts go through
// SetSendStatus.

#include <QString>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace vl::client {

class TVLSender;

class TSendThread : public QThread {
    Q_OBJECT
public:
    struct Timing {
        int stepPauseMs = 500;
        int backoffFirstMs = 5000;
        int backoffMaxMs = 300000;
    };

    using Step = std::function<void(TVLSender&)>;

    static constexpr char kWaitingText[] = "Bekliyor";
    static constexpr char kSendingText[] = "Gönderiyor...";
    // Followed by a blank and the time ("hh:mm") the pass ended.
    static constexpr char kDoneText[] = "Gönderim Tamamlandı";

    // The steps of one pass, in order.
    static const std::vector<Step>& steps();

    // sender must outlive the thread. Not started yet.
    explicit TSendThread(TVLSender& sender);
    TSendThread(TVLSender& sender, Timing timing);
    ~TSendThread() override;

    void setWait(bool wait);
    // Asks the thread to end; wait() (or the destructor) waits for it.
    void stop();

    // What the thread is doing, for tests and diagnostics.
    enum class State { Starting, Paused, Running, BackingOff, Finished };
    State state() const;
    // Blocks until the thread is in that state or has finished.
    void waitForState(State s) const;
    int passesCompleted() const { return m_passes.load(); }

protected:
    void run() override;

private:
    void setState(State s);
    // Sleeps up to ms, ending early when stopped or (with onPause) paused.
    // False when stopped.
    bool sleepFor(int ms, bool onPause);
    bool mayRunStep() const;

    TVLSender& m_sender;
    Timing m_timing;
    std::atomic_bool FWait{false};
    std::atomic_bool m_stop{false};
    std::atomic_int m_passes{0};
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    State m_state = State::Starting;
};

} // namespace vl::client
