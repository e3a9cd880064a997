#pragma once

// The pages of one paged download step asked for one page ahead of their
// use: while the step unpacks and stores a page, the request for the next is
// already on its way, from a thread of this object's own with a client of its
// own. The key of the next page is known once a page is inflated (nextKey),
// so the server is asked for the same pages with the same keys in the same
// order as one page at a time, never two at once; at most one page waits
// unused.
//
//   PagePrefetch pages(method, setUp, nextKey, cancel);
//   for (;;) { const QByteArray payload = pages.next(); ... }
//
// next() is called by one thread, as often as nextKey found a further page
// and once more. The object stops its thread when destroyed (aborting a
// request under way); cancel, polled while next() waits, must outlive it.

#include "client/core/remote/TvlClient.h"

#include "wire/MethodCatalogue.h"

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace vl::client {

class PagePrefetch {
public:
    // Sets a fresh client up as the step's own (server, key, timeout).
    using SetUp = std::function<void(TvlClient&)>;
    // The key to ask for after the page of `key`, or none when the page ends
    // the download (no records, or a server that does not move on).
    using NextKey = std::function<std::optional<qint32>(const QByteArray& payload, qint32 key)>;

    PagePrefetch(const wire::MethodInfo& method, SetUp setUp, NextKey nextKey, const std::atomic_bool& cancel);
    ~PagePrefetch();
    PagePrefetch(const PagePrefetch&) = delete;
    PagePrefetch& operator=(const PagePrefetch&) = delete;

    // The inflated payload of the next page. Throws what asking for it threw
    // (RemoteError, WireError), RemoteError Cancelled once cancel is set, and
    // std::logic_error when no page follows.
    QByteArray next();

private:
    struct Page {
        QByteArray payload;
        std::exception_ptr error;
    };

    void fetchAll(const wire::MethodInfo& method, const SetUp& setUp);

    NextKey m_nextKey;
    const std::atomic_bool& m_cancel;
    // Aborts the request under way; set by cancel or by the destructor.
    std::atomic_bool m_stop{false};
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<Page> m_ready;
    bool m_done = false; // the thread asks for no further page
    std::thread m_thread;
};

} // namespace vl::client
