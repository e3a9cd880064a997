#pragma once

// The database writes of a download's steps, run one after the other in the
// order queued on a thread of their own, while the download goes on asking
// the server for the next steps: the device writes one step while the server
// reads the next, instead of each waiting for the other. Each write is still
// one step's whole transaction, and the steps are written in their order.
//
// The first write that fails ends the writing: the writes queued after it
// are dropped, and drain() throws its error (once) and names its step. A
// caller that touches the database in any other way drains first, since the
// writes run on the same connection.
//
//   WriteBehind writes;
//   writes.queue(step, [&] { ...one step's transaction... });
//   writes.drain(); // before any other use of the database, and at the end
//
// Threads: queue() and drain() from one thread; the writes run on another.
// The destructor waits for the writes under way and queued.

#include <QString>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace vl::client {

class WriteBehind {
public:
    WriteBehind() = default;
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    void queue(QString step, std::function<void()> write);
    // Returns once every write queued has run; throws what the first failed
    // write threw, once.
    void drain();
    // The step whose write failed; empty while none has.
    QString failedStep() const;

private:
    struct Write {
        QString step;
        std::function<void()> run;
    };

    void writeAll();

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<Write> m_queue;
    bool m_writing = false; // a write is under way
    bool m_stopping = false;
    QString m_failedStep;
    std::exception_ptr m_error; // not yet thrown by drain()
    std::thread m_thread;
};

} // namespace vl::client
