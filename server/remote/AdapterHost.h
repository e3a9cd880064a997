#pragma once

// The one ERP adapter and the one thread that owns it. Every adapter
// operation runs on that thread, one after the other in the order queued:
// the queue is the adapter lock, so callers never lock anything themselves.
// The adapter is created, used and destroyed on its thread, because its
// database connection belongs to the thread that opened it.
//
// Remote calls use run() from their worker threads and wait; windows use
// post() and are called back on their own thread, so the GUI never waits.
// When no job has come for idleTick, the thread lets the adapter tidy up
// (TvlUniversalDataMod::whileIdle).
//
// Jobs that only read (the downloads) go to read() instead: with read
// connections started (startReaders) they run there, several at once and
// never behind the queue; without, they join the queue as run() does.

#include "remote/AdapterReaders.h"

#include "adapters/base/TvlUniversalDataMod.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

class QObject;
class QThread;

namespace vl::server {

class AdapterHost {
public:
    using Job = std::function<void(TvlUniversalDataMod&)>;
    using Factory = std::function<std::unique_ptr<TvlUniversalDataMod>()>;

    // Starts the adapter thread and creates the adapter on it. Throws what
    // the factory throws (the thread has then ended again).
    static constexpr std::chrono::seconds kIdleTick{10};

    explicit AdapterHost(Factory factory, std::chrono::milliseconds idleTick = kIdleTick);
    // stop()
    ~AdapterHost();
    AdapterHost(const AdapterHost&) = delete;
    AdapterHost& operator=(const AdapterHost&) = delete;

    // Runs job after every job queued before it and returns when it is done;
    // rethrows what the job threw. Throws AdapterError once stopped. Never
    // call it from a job (it would wait for itself).
    void run(const Job& job);

    // Queues job and returns at once. done(error) runs later on context's
    // thread (an event loop must run there), error null when the job
    // succeeded; nothing is called when context is gone by then. context
    // must not be null.
    void post(Job job, QObject* context, std::function<void(std::exception_ptr)> done);

    // Queues job and returns at once; finished(error) runs on the adapter
    // thread right after it (error null when it succeeded), or with the
    // stopping error when the host stops first. finished must not throw.
    void runLater(Job job, std::function<void(std::exception_ptr)> finished);

    // Starts count read connections (none for 0), each an adapter of
    // factory's making; call once, before the reads begin.
    void startReaders(std::size_t count, AdapterReaders::Factory factory);
    // 0 while reads share the adapter queue.
    std::size_t readerCount() const { return m_readers ? m_readers->count() : 0; }
    // A job that only reads: on reader (below readerCount(), the one that
    // holds its cursors) or the first free one (AdapterReaders::kAnyReader);
    // without readers as run(). Errors as run().
    void read(const Job& job, std::size_t reader = AdapterReaders::kAnyReader);
    // The same, queued as runLater().
    void readLater(Job job, std::size_t reader, std::function<void(std::exception_ptr)> finished);

    // Refuses new jobs, lets the running ones finish, fails the queued ones,
    // destroys the adapters on their threads and joins the threads.
    // Idempotent.
    void stop();

private:
    struct Task {
        Job job;
        std::function<void(std::exception_ptr)> finish; // called on the adapter thread
    };

    void enqueue(Task task);
    // The adapter thread's whole life: create, answer jobs until stopped, destroy.
    void serve(const Factory& factory, std::promise<void>& created);

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Task> m_queue;
    bool m_stopping = false;
    std::chrono::milliseconds m_idleTick;
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<AdapterReaders> m_readers;
};

} // namespace vl::server
