/*
 * Carries jobs from any thread to the adapter's thread through a deque guarded by m_lock. run,
 * post and runLater wrap a job in a Task and differ only in how its finish function delivers the
 * outcome. serve() takes the tasks singly, runs them with the lock released and then calls finish.
 * Each task is finished once: after its job, while the stopped queue is emptied, or in enqueue
 * when it is refused.
 */
#include "remote/AdapterHost.h"

#include <QFuture>
#include <QPromise>
#include <QThread>

namespace vl::server {

namespace {

std::exception_ptr stoppedError()
{
    return std::make_exception_ptr(AdapterError(QStringLiteral("the server is stopping")));
}

} // namespace

AdapterHost::AdapterHost(Factory factory, std::chrono::milliseconds idleTick)
    : m_idleTick(idleTick)
{
    std::promise<void> created;
    std::future<void> createdFuture = created.get_future();
    // The thread borrows factory and created from this constructor's stack, so the constructor
    // must not return before serve() has answered through created.
    m_thread.reset(QThread::create([this, &factory, &created] { serve(factory, created); }));
    m_thread->setObjectName(QStringLiteral("AdapterThread"));
    m_thread->start();
    try {
        createdFuture.get();
    } catch (...) {
        // A throwing constructor gets no destructor call, and a QThread must not be destroyed
        // while it runs, so the thread is awaited here.
        m_thread->wait();
        throw;
    }
}

AdapterHost::~AdapterHost()
{
    stop();
}

void AdapterHost::serve(const Factory& factory, std::promise<void>& created)
{
    std::unique_ptr<TvlUniversalDataMod> adapter;
    try {
        adapter = factory();
        if (!adapter)
            throw AdapterError(QStringLiteral("the ERP adapter could not be created"));
    } catch (...) {
        created.set_exception(std::current_exception());
        return;
    }
    created.set_value();

    for (;;) {
        Task task;
        {
            std::unique_lock guard(m_lock);
            // False means a whole idle tick passed with neither a stop nor a task.
            const bool woken = m_wake.wait_for(guard, m_idleTick, [this] { return m_stopping || !m_queue.empty(); });
            // Checked before the queue, so tasks still waiting at a stop are failed below and not
            // run.
            if (m_stopping)
                break;
            if (!woken) {
                // Released so that callers can queue tasks while the adapter tidies up.
                guard.unlock();
                adapter->whileIdle();
                continue;
            }
            task = std::move(m_queue.front());
            m_queue.pop_front();
        }
        std::exception_ptr error;
        try {
            task.job(*adapter);
        } catch (...) {
            error = std::current_exception();
        }
        task.finish(error);
    }

    std::deque<Task> abandoned;
    {
        std::lock_guard guard(m_lock);
        // Taken out under the lock but finished without it: a finish function may call back into
        // enqueue, which locks the same mutex.
        abandoned.swap(m_queue);
    }
    for (Task& task : abandoned)
        task.finish(stoppedError());
    adapter.reset();
}

void AdapterHost::enqueue(Task task)
{
    {
        std::lock_guard guard(m_lock);
        if (!m_stopping) {
            m_queue.push_back(std::move(task));
            m_wake.notify_one();
            return;
        }
    }
    // A refused task is finished at once on the caller's own thread.
    task.finish(stoppedError());
}

void AdapterHost::run(const Job& job)
{
    std::promise<void> done;
    std::future<void> doneFuture = done.get_future();
    // The finish function may refer to the local promise because run does not return until it is
    // fulfilled.
    enqueue({job, [&done](std::exception_ptr error) {
                 if (error)
                     done.set_exception(error);
                 else
                     done.set_value();
             }});
    doneFuture.get();
}

void AdapterHost::post(Job job, QObject* context, std::function<void(std::exception_ptr)> done)
{
    // A continuation bound to context is dropped safely when context dies
    // first, whichever thread finishes the job.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    // Runs once the promise is finished, so waitForFinished does not block here; it only rethrows
    // a stored error.
    promise->future().then(context, [done = std::move(done)](QFuture<void> finished) {
        try {
            finished.waitForFinished();
        } catch (...) {
            done(std::current_exception());
            return;
        }
        done(nullptr);
    });
    // The promise is shared because std::function needs a copyable callable and QPromise can only
    // be moved. finish() follows an error as well, since the future is not finished without it.
    enqueue({std::move(job), [promise](std::exception_ptr error) {
                 if (error)
                     promise->setException(error);
                 promise->finish();
             }});
}

void AdapterHost::runLater(Job job, std::function<void(std::exception_ptr)> finished)
{
    enqueue({std::move(job), std::move(finished)});
}

void AdapterHost::startReaders(std::size_t count, AdapterReaders::Factory factory)
{
    // A count of 0 or a second call changes nothing.
    if (count > 0 && !m_readers)
        m_readers = std::make_unique<AdapterReaders>(count, std::move(factory), m_idleTick);
}

void AdapterHost::read(const Job& job, std::size_t reader)
{
    if (m_readers)
        m_readers->run(job, reader);
    else
        run(job);
}

void AdapterHost::readLater(Job job, std::size_t reader, std::function<void(std::exception_ptr)> finished)
{
    if (m_readers)
        m_readers->runLater(std::move(job), reader, std::move(finished));
    else
        runLater(std::move(job), std::move(finished));
}

void AdapterHost::stop()
{
    if (m_readers)
        m_readers->stop();
    {
        std::lock_guard guard(m_lock);
        // Set under the lock, so the thread cannot miss it between testing its condition and going
        // to sleep.
        m_stopping = true;
        m_wake.notify_all();
    }
    if (m_thread)
        m_thread->wait();
}

} // namespace vl::server
