/*
 * Runs a thread that requests pages in key order and hands them to the caller of next() through
 * m_ready, guarded by m_lock. Each round waits for an empty queue, fetches one page without
 * holding the lock, works out the following key from it and queues the page or its exception. One
 * condition variable serves both sides, so a change to m_ready, m_done or m_stop is followed by
 * notify_all().
 */
#include "client/core/download/PagePrefetch.h"

#include "client/core/remote/RemoteError.h"
#include "client/core/remote/ReplyPayload.h"

#include "records/Paging.h"

#include <chrono>
#include <stdexcept>

namespace vl::client {

namespace {

// How often a waiting next() looks at the cancel flag.
constexpr std::chrono::milliseconds kCancelPoll{50};

} // namespace

// m_thread is declared last in the class, so the other members exist before fetchAll() starts;
// method is captured by reference and must outlive the thread.
PagePrefetch::PagePrefetch(const wire::MethodInfo& method, SetUp setUp, NextKey nextKey, const std::atomic_bool& cancel)
    : m_nextKey(std::move(nextKey))
    , m_cancel(cancel)
    , m_thread([this, &method, setUp = std::move(setUp)] { fetchAll(method, setUp); })
{
}

PagePrefetch::~PagePrefetch()
{
    {
        // Setting the flag under the lock keeps fetchAll() from missing the wake-up between
        // testing its condition and going to sleep.
        const std::lock_guard lock(m_lock);
        m_stop.store(true);
    }
    m_changed.notify_all();
    m_thread.join();
}

void PagePrefetch::fetchAll(const wire::MethodInfo& method, const SetUp& setUp)
{
    TvlClient client;
    setUp(client);
    client.setCancelFlag(&m_stop);
    // Made, used and destroyed on this thread only.
    client.keepConnection();
    qint32 key = records::kFirstPageKey;
    for (;;) {
        {
            std::unique_lock lock(m_lock);
            // One page ahead: the next request waits until the last page is taken.
            m_changed.wait(lock, [this] { return m_stop.load() || m_ready.empty(); });
            if (m_stop.load())
                break;
        }
        Page page;
        std::optional<qint32> next;
        try {
            page.payload = replyPayload(method, client.call(method, {QString::number(key)}));
            next = m_nextKey(page.payload, key);
        } catch (...) {
            page.error = std::current_exception();
        }
        {
            const std::lock_guard lock(m_lock);
            m_ready.push_back(std::move(page));
        }
        m_changed.notify_all();
        // An exception leaves next empty too, so a failed page ends the loop just as the last one
        // does.
        if (!next)
            break;
        key = *next;
    }
    {
        const std::lock_guard lock(m_lock);
        m_done = true;
    }
    m_changed.notify_all();
}

QByteArray PagePrefetch::next()
{
    Page page;
    {
        std::unique_lock lock(m_lock);
        for (;;) {
            if (m_cancel.load()) {
                m_stop.store(true);
                m_changed.notify_all();
                throw RemoteError(RemoteError::Kind::Cancelled, QStringLiteral("cancelled"));
            }
            if (!m_ready.empty())
                break;
            // Tested only once m_ready is empty, so a last page still queued is delivered after
            // the thread has finished.
            if (m_done)
                throw std::logic_error("no page follows the last one");
            m_changed.wait_for(lock, kCancelPoll);
        }
        page = std::move(m_ready.front());
        m_ready.pop_front();
    }
    m_changed.notify_all();
    if (page.error)
        std::rethrow_exception(page.error);
    return page.payload;
}

} // namespace vl::client
