#include "PageReadAhead.h"

#include "AdapterHost.h"

#include "core/Clock.h"

#include <QDateTime>
#include <QThreadPool>

#include <algorithm>
#include <deque>
#include <future>
#include <mutex>
#include <vector>

namespace vl::server {

namespace {

// None when the page could not be read or compressed ahead.
using Reply = std::optional<QByteArray>;
using ReplyPromise = std::shared_ptr<std::promise<Reply>>;

} // namespace

struct PageReadAhead::Download {
    struct Page {
        qint32 key;
        std::shared_future<Reply> reply;
    };

    QString method;
    std::deque<Page> pages;     // read or being read ahead, in the order they will be asked for
    std::optional<qint32> next; // the key to read ahead next; none past the download's end
    bool reading = false;       // a read of this download is queued or running
    QDateTime used;
};

// Shared with the reads queued on the adapter, which may run after the
// object that queued them is gone.
struct PageReadAhead::Shared : std::enable_shared_from_this<Shared> {
    Shared(AdapterHost& adapter, Compress compress, std::size_t depth, std::size_t downloads,
           std::chrono::milliseconds idle)
        : adapter(adapter)
        , compress(std::move(compress))
        , depth(std::max<std::size_t>(depth, 1))
        , downloads(std::max<std::size_t>(downloads, 1))
        , idle(idle)
    {
    }

    // Under lock: queues the read of the download's next page when it has
    // room for one and no read under way.
    void readMore(const std::shared_ptr<Download>& download, const Method& method);
    // On the adapter thread: the queued read of key.
    void read(TvlUniversalDataMod& adapter, const std::weak_ptr<Download>& weak, const Method& method, qint32 key,
              const ReplyPromise& reply);
    // Under lock.
    void forgetIdle();

    AdapterHost& adapter;
    const Compress compress;
    const std::size_t depth;
    const std::size_t downloads;
    const std::chrono::milliseconds idle;

    std::mutex lock;
    std::vector<std::shared_ptr<Download>> followed; // the one asked least recently first
    bool stopping = false;
    QThreadPool compressors;
};

void PageReadAhead::Shared::readMore(const std::shared_ptr<Download>& download, const Method& method)
{
    if (stopping || download->reading || !download->next || download->pages.size() >= depth)
        return;
    const qint32 key = *download->next;
    auto reply = std::make_shared<std::promise<Reply>>();
    download->pages.push_back({key, reply->get_future().share()});
    download->reading = true;
    const std::weak_ptr<Download> weak = download;
    adapter.runLater([self = shared_from_this(), weak, method, key,
                      reply](TvlUniversalDataMod& a) { self->read(a, weak, method, key, reply); },
                     [reply](std::exception_ptr stopped) {
                         // read() settles the reply itself; only a host that
                         // stopped before running it reports here.
                         if (stopped)
                             reply->set_value(std::nullopt);
                     });
}

void PageReadAhead::Shared::read(TvlUniversalDataMod& a, const std::weak_ptr<Download>& weak, const Method& method,
                                 qint32 key, const ReplyPromise& reply)
{
    const auto forget = [&] {
        reply->set_value(std::nullopt);
        std::lock_guard guard(lock);
        std::erase(followed, weak.lock());
    };
    {
        std::lock_guard guard(lock);
        if (stopping || weak.expired()) {
            reply->set_value(std::nullopt);
            return;
        }
    }
    QByteArray page;
    std::optional<qint32> next;
    try {
        page = method.read(a, key);
        next = method.next(page, key);
    } catch (...) {
        // The device's own request for this page reads it again and reports the error.
        forget();
        return;
    }
    // The compression runs beside the adapter's read of the next page. The
    // task holds no reference to this object, so the pool is never waited
    // for from one of its own threads.
    compressors.start([compress = compress, page = std::move(page), reply] {
        try {
            reply->set_value(compress(page));
        } catch (...) {
            reply->set_value(std::nullopt);
        }
    });
    std::lock_guard guard(lock);
    if (const std::shared_ptr<Download> download = weak.lock()) {
        download->next = next;
        download->reading = false;
        readMore(download, method);
    }
}

void PageReadAhead::Shared::forgetIdle()
{
    const QDateTime now = Clock::now();
    std::erase_if(followed, [&](const auto& d) { return d->used.msecsTo(now) > idle.count(); });
}

PageReadAhead::PageReadAhead(AdapterHost& adapter, std::map<QString, Method> methods, Compress compress,
                             std::size_t depth, std::size_t downloads, std::chrono::milliseconds idle)
    : m_methods(std::move(methods))
    , m_shared(std::make_shared<Shared>(adapter, std::move(compress), depth, downloads, idle))
{
}

PageReadAhead::~PageReadAhead()
{
    {
        std::lock_guard guard(m_shared->lock);
        m_shared->stopping = true;
        m_shared->followed.clear();
    }
    m_shared->compressors.waitForDone();
}

QByteArray PageReadAhead::page(const QString& method, qint32 key)
{
    const Method& how = m_methods.at(method);
    std::optional<std::shared_future<Reply>> ahead;
    {
        std::lock_guard guard(m_shared->lock);
        m_shared->forgetIdle();
        auto& followed = m_shared->followed;
        const auto found = std::find_if(followed.begin(), followed.end(), [&](const auto& d) {
            return d->method == method && !d->pages.empty() && d->pages.front().key == key;
        });
        if (found != followed.end()) {
            std::shared_ptr<Download> download = *found;
            ahead = download->pages.front().reply;
            download->pages.pop_front();
            download->used = Clock::now();
            followed.erase(found);
            followed.push_back(download);
            m_shared->readMore(download, how);
        }
    }
    if (ahead) {
        if (Reply reply = ahead->get())
            return std::move(*reply);
    }
    QByteArray page;
    m_shared->adapter.run([&](TvlUniversalDataMod& a) { page = how.read(a, key); });
    // The adapter reads on while this thread compresses.
    if (const std::optional<qint32> next = how.next(page, key))
        follow(method, *next);
    return m_shared->compress(page);
}

void PageReadAhead::follow(const QString& method, qint32 key)
{
    auto download = std::make_shared<Download>();
    download->method = method;
    download->next = key;
    download->used = Clock::now();
    std::lock_guard guard(m_shared->lock);
    if (m_shared->stopping)
        return;
    auto& followed = m_shared->followed;
    followed.push_back(download);
    if (followed.size() > m_shared->downloads)
        followed.erase(followed.begin());
    m_shared->readMore(download, m_methods.at(method));
}

} // namespace vl::server
