/*
 * Runs reading jobs on several threads, each with an adapter made by the shared factory. A task
 * waits either in one reader's own queue or in the common m_anyQueue, and a single mutex and
 * condition cover them all. serve() runs tasks outside the lock and replaces its adapter after a
 * database error. On a stop each reader fails what is left in its own queue, and stop() fails the
 * common queue after joining the threads.
 */
#include "remote/AdapterReaders.h"

#include "adapters/base/DatabaseError.h"

#include <QThread>

#include <algorithm>
#include <future>

namespace vl::server {

namespace {

std::exception_ptr readersStoppedError()
{
    return std::make_exception_ptr(AdapterError(QStringLiteral("the server is stopping")));
}

} // namespace

// A count of 0 still gives one reader. The constructor does not wait for the adapters, so a
// factory failure is not thrown here.
AdapterReaders::AdapterReaders(std::size_t count, Factory factory, std::chrono::milliseconds idleTick)
    : m_factory(std::move(factory))
    , m_idleTick(idleTick)
    , m_ownQueues(std::max<std::size_t>(count, 1))
{
    for (std::size_t reader = 0; reader < m_ownQueues.size(); ++reader) {
        m_threads.emplace_back(QThread::create([this, reader] { serve(reader); }));
        m_threads.back()->setObjectName(QStringLiteral("AdapterReader%1").arg(reader));
        m_threads.back()->start();
    }
}

AdapterReaders::~AdapterReaders()
{
    stop();
}

// The caller must hold m_lock. The reader's own queue goes first: with A there and B in the common
// queue, A is taken now and B on a later call, unless another reader gets it.
bool AdapterReaders::takeTask(std::size_t reader, Task& task)
{
    std::deque<Task>& own = m_ownQueues[reader];
    std::deque<Task>& from = own.empty() ? m_anyQueue : own;
    if (from.empty())
        return false;
    task = std::move(from.front());
    from.pop_front();
    return true;
}

void AdapterReaders::serve(std::size_t reader)
{
    std::unique_ptr<TvlUniversalDataMod> adapter;
    const auto make = [&] {
        // Readers call this without the lock and possibly at the same time, so the factory has to
        // cope with concurrent calls.
        adapter = m_factory();
        if (!adapter)
            throw AdapterError(QStringLiteral("the ERP adapter could not be created"));
    };
    try {
        make();
    } catch (...) {
        // Made again for the first job, which then reports the error.
        adapter.reset();
    }

    for (;;) {
        Task task;
        {
            std::unique_lock guard(m_lock);
            // Tasks for other readers do not satisfy this condition, so their notifications
            // neither end the wait nor extend the idle tick.
            const bool woken = m_wake.wait_for(
                guard, m_idleTick, [&] { return m_stopping || !m_ownQueues[reader].empty() || !m_anyQueue.empty(); });
            if (m_stopping)
                break;
            if (!woken) {
                guard.unlock();
                if (adapter)
                    adapter->whileIdle();
                continue;
            }
            // The result needs no check: the condition just held under this same lock, so one of
            // the two queues has a task.
            takeTask(reader, task);
        }
        std::exception_ptr error;
        try {
            if (!adapter)
                make();
            task.job(*adapter);
        } catch (const DatabaseError&) {
            // The connection may be the cause (dropped by the ERP): the
            // next job gets a new one.
            error = std::current_exception();
            // Dropped before finish, so the old adapter is gone by the time the caller learns of
            // the error. Other exceptions keep the adapter.
            adapter.reset();
        } catch (...) {
            error = std::current_exception();
        }
        task.finish(error);
    }

    std::deque<Task> abandoned;
    {
        std::lock_guard guard(m_lock);
        // Only this reader's queue is emptied; the common one is left to stop().
        abandoned.swap(m_ownQueues[reader]);
    }
    for (Task& task : abandoned)
        task.finish(readersStoppedError());
    adapter.reset();
}

void AdapterReaders::enqueue(std::size_t reader, Task task)
{
    {
        std::lock_guard guard(m_lock);
        if (!m_stopping) {
            // With three readers, 0 to 2 name a queue, and a larger number goes to the common one.
            if (reader < m_ownQueues.size())
                m_ownQueues[reader].push_back(std::move(task));
            else
                m_anyQueue.push_back(std::move(task));
            // One condition for every reader: the one named must hear it.
            m_wake.notify_all();
            return;
        }
    }
    task.finish(readersStoppedError());
}

void AdapterReaders::run(const Job& job, std::size_t reader)
{
    std::promise<void> done;
    std::future<void> doneFuture = done.get_future();
    // The caller blocks until this is called, so a job must not call run for its own reader: it
    // would wait for itself.
    enqueue(reader, {job, [&done](std::exception_ptr error) {
                         if (error)
                             done.set_exception(error);
                         else
                             done.set_value();
                     }});
    doneFuture.get();
}

void AdapterReaders::runLater(Job job, std::size_t reader, std::function<void(std::exception_ptr)> finished)
{
    enqueue(reader, {std::move(job), std::move(finished)});
}

void AdapterReaders::stop()
{
    {
        std::lock_guard guard(m_lock);
        m_stopping = true;
        m_wake.notify_all();
    }
    // After this no reader can take a common task and enqueue refuses new ones, so the queue
    // emptied below stays empty. A second stop() finds nothing left to do.
    for (const auto& thread : m_threads)
        thread->wait();
    std::deque<Task> abandoned;
    {
        std::lock_guard guard(m_lock);
        abandoned.swap(m_anyQueue);
    }
    for (Task& task : abandoned)
        task.finish(readersStoppedError());
}

} // namespace vl::server
