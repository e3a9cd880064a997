#pragma once

// The read connections of the downloads: several adapters of the same kind,
// each with its own ERP connection (and so its own page cursors) on a thread
// of its own, which answer jobs that only read beside the adapter queue. The
// uploads and the administration windows keep the one adapter and its queue
// (AdapterHost), which serialises the writes; a download never waits behind
// them, nor they behind it. A read sees only what the writes have committed:
// each connection reads in transactions of its own (on Firebird each cursor
// and statement its own snapshot).
//
// A job names the reader it must run on (one that holds the cursor the job
// reads on from) or takes the first free one. Each reader makes its adapter
// with the factory when it starts; a reader whose adapter could not be made,
// or whose job met a database error (a connection the ERP dropped, say),
// makes a new one before its next job, so a lost connection costs the job
// under way and no more.
//
// Threads: run() and runLater() from any thread; the factory runs on the
// readers' threads, several at once. Errors: what the factory and the job
// throw; AdapterError once stopped.

#include "adapters/base/TvlUniversalDataMod.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QThread;

namespace vl::server {

class AdapterReaders {
public:
    using Job = std::function<void(TvlUniversalDataMod&)>;
    // Makes a connected adapter, ready to read.
    using Factory = std::function<std::unique_ptr<TvlUniversalDataMod>()>;
    static constexpr std::size_t kAnyReader = static_cast<std::size_t>(-1);

    // Starts count readers (at least one), each making its adapter at once.
    AdapterReaders(std::size_t count, Factory factory, std::chrono::milliseconds idleTick);
    // stop()
    ~AdapterReaders();
    AdapterReaders(const AdapterReaders&) = delete;
    AdapterReaders& operator=(const AdapterReaders&) = delete;

    std::size_t count() const { return m_threads.size(); }

    // Runs job on reader (below count()) after the jobs queued for it, or
    // with kAnyReader on the first reader free; returns when it is done and
    // rethrows what it threw.
    void run(const Job& job, std::size_t reader = kAnyReader);
    // Queues job and returns at once; finished(error) runs on the reader's
    // thread right after it, or with the stopping error on the thread that
    // stops the readers when they stop first. finished must not throw.
    void runLater(Job job, std::size_t reader, std::function<void(std::exception_ptr)> finished);

    // Refuses new jobs, lets the running ones finish, fails the queued ones,
    // destroys the adapters on their threads and joins them. Idempotent.
    void stop();

private:
    struct Task {
        Job job;
        std::function<void(std::exception_ptr)> finish; // called on the reader's thread
    };

    void enqueue(std::size_t reader, Task task);
    // A reader thread's whole life.
    void serve(std::size_t reader);
    // Under lock: the next task for reader, its own queue first.
    bool takeTask(std::size_t reader, Task& task);

    Factory m_factory;
    std::chrono::milliseconds m_idleTick;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Task> m_anyQueue;
    std::vector<std::deque<Task>> m_ownQueues; // one per reader
    bool m_stopping = false;
    std::vector<std::unique_ptr<QThread>> m_threads;
};

} // namespace vl::server
