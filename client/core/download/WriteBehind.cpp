/*
 * Performs queued writes in order on one background thread, started by the first queue() call. The
 * queue, the error and the flags are shared under m_lock, which is released while a write runs.
 */
#include "client/core/download/WriteBehind.h"

namespace vl::client {

// Waits for the queued writes to finish instead of discarding them.
WriteBehind::~WriteBehind()
{
    {
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [this] { return m_queue.empty() && !m_writing; });
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void WriteBehind::queue(QString step, std::function<void()> write)
{
    {
        const std::lock_guard lock(m_lock);
        // After a failure new writes are ignored, even once drain() has reported it. This relies
        // on the failed step having a non-empty name.
        if (!m_failedStep.isEmpty())
            return;
        m_queue.push_back({std::move(step), std::move(write)});
        if (!m_thread.joinable())
            m_thread = std::thread([this] { writeAll(); });
    }
    m_changed.notify_all();
}

void WriteBehind::drain()
{
    std::unique_lock lock(m_lock);
    m_changed.wait(lock, [this] { return m_queue.empty() && !m_writing; });
    // The exchange clears the error, so it is thrown once.
    if (m_error)
        std::rethrow_exception(std::exchange(m_error, nullptr));
}

QString WriteBehind::failedStep() const
{
    const std::lock_guard lock(m_lock);
    return m_failedStep;
}

void WriteBehind::writeAll()
{
    std::unique_lock lock(m_lock);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return;
        Write write = std::move(m_queue.front());
        m_queue.pop_front();
        // Covers the time when the queue is already empty but the last write still runs; without
        // it drain() would return too early.
        m_writing = true;
        lock.unlock();
        std::exception_ptr error;
        try {
            write.run();
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        m_writing = false;
        if (error) {
            m_error = error;
            m_failedStep = write.step;
            m_queue.clear();
        }
        m_changed.notify_all();
    }
}

} // namespace vl::client
