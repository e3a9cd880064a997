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
    std::size_t reader;         // the read connection holding this download's cursor
    std::deque<Page> pages;     // read or being read ahead, in the order they will be asked for
    std::optional<qint32> next; // the key to read ahead next; none past the download's end
    bool reading = false;       // a read of this download is queued or running
    QDateTime used;
};

// Shared with the reads queued on the adapter, which may run after the
// object that queued them is gone.
struct PageReadAhead::Shared : std::enable_shared_from_this<Shared> {
    Shared(AdapterHost& adapter, std::map<QString, Method> methods, Compress compress, Limits limits)
        : adapter(adapter)
        , methods(std::move(methods))
        , compress(std::move(compress))
        , depth(std::max<std::size_t>(limits.depth, 1))
        , downloads(std::max<std::size_t>(limits.downloads, 1))
        , pages(std::max<std::size_t>(limits.pages, 1))
        , idle(limits.idle)
    {
    }

    // Under lock: queues the read of the download's next page when it has
    // room for one and no read under way.
    void readMore(const std::shared_ptr<Download>& download);
    // Under lock: readMore for every download, the fewest pages ahead first.
    void readMoreAll();
    // Under lock: the pages read or being read ahead of all downloads.
    std::size_t prepared() const;
    // Under lock: the read connection for a download about to start, the
    // one with the fewest downloads; counted as starting until started().
    std::size_t chooseReader();
    void started(std::size_t reader);
    // On a read connection: the queued read of key.
    void read(TvlUniversalDataMod& adapter, const std::weak_ptr<Download>& weak, qint32 key, const ReplyPromise& reply);
    // Under lock.
    void forgetIdle();

    AdapterHost& adapter;
    const std::map<QString, Method> methods;
    const Compress compress;
    const std::size_t depth;
    const std::size_t downloads;
    const std::size_t pages;
    const std::chrono::milliseconds idle;

    std::mutex lock;
    std::vector<std::shared_ptr<Download>> followed; // the one asked least recently first
    std::vector<std::size_t> starting;               // by read connection: first pages being read
    bool stopping = false;
    QThreadPool compressors;
};

std::size_t PageReadAhead::Shared::prepared() const
{
    std::size_t n = 0;
    for (const auto& d : followed)
        n += d->pages.size();
    return n;
}

void PageReadAhead::Shared::readMore(const std::shared_ptr<Download>& download)
{
    if (stopping || download->reading || !download->next || download->pages.size() >= depth || prepared() >= pages)
        return;
    const qint32 key = *download->next;
    auto reply = std::make_shared<std::promise<Reply>>();
    download->pages.push_back({key, reply->get_future().share()});
    download->reading = true;
    const std::weak_ptr<Download> weak = download;
    adapter.readLater(
        [self = shared_from_this(), weak, key, reply](TvlUniversalDataMod& a) { self->read(a, weak, key, reply); },
        download->reader,
        [reply](std::exception_ptr stopped) {
            // read() settles the reply itself; only a host that
            // stopped before running it reports here.
            if (stopped)
                reply->set_value(std::nullopt);
        });
}

void PageReadAhead::Shared::readMoreAll()
{
    std::vector<std::shared_ptr<Download>> byRoom = followed;
    std::stable_sort(byRoom.begin(), byRoom.end(),
                     [](const auto& a, const auto& b) { return a->pages.size() < b->pages.size(); });
    for (const auto& d : byRoom)
        readMore(d);
}

std::size_t PageReadAhead::Shared::chooseReader()
{
    // Read connections are started before the first download.
    starting.resize(adapter.readerCount());
    if (starting.empty())
        return AdapterReaders::kAnyReader;
    std::vector<std::size_t> load = starting;
    for (const auto& d : followed)
        if (d->reader < load.size())
            ++load[d->reader];
    const std::size_t reader = std::size_t(std::min_element(load.begin(), load.end()) - load.begin());
    ++starting[reader];
    return reader;
}

void PageReadAhead::Shared::started(std::size_t reader)
{
    if (reader < starting.size())
        --starting[reader];
}

void PageReadAhead::Shared::read(TvlUniversalDataMod& a, const std::weak_ptr<Download>& weak, qint32 key,
                                 const ReplyPromise& reply)
{
    const auto forget = [&] {
        reply->set_value(std::nullopt);
        std::lock_guard guard(lock);
        std::erase(followed, weak.lock());
        readMoreAll();
    };
    QString method;
    {
        std::lock_guard guard(lock);
        const std::shared_ptr<Download> download = weak.lock();
        if (stopping || !download) {
            reply->set_value(std::nullopt);
            return;
        }
        method = download->method;
    }
    const Method& how = methods.at(method);
    QByteArray page;
    std::optional<qint32> next;
    try {
        page = how.read(a, key);
        next = how.next(page, key);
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
        readMore(download);
    }
}

void PageReadAhead::Shared::forgetIdle()
{
    const QDateTime now = Clock::now();
    std::erase_if(followed, [&](const auto& d) { return d->used.msecsTo(now) > idle.count(); });
}

PageReadAhead::PageReadAhead(AdapterHost& adapter, std::map<QString, Method> methods, Compress compress)
    : PageReadAhead(adapter, std::move(methods), std::move(compress), Limits{})
{
}

PageReadAhead::PageReadAhead(AdapterHost& adapter, std::map<QString, Method> methods, Compress compress, Limits limits)
    : m_shared(std::make_shared<Shared>(adapter, std::move(methods), std::move(compress), limits))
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

bool PageReadAhead::follows(const QString& method) const
{
    return m_shared->methods.contains(method);
}

QByteArray PageReadAhead::page(const QString& method, qint32 key)
{
    Shared& shared = *m_shared;
    const Method& how = shared.methods.at(method);
    std::optional<std::shared_future<Reply>> ahead;
    std::size_t reader = AdapterReaders::kAnyReader;
    {
        std::lock_guard guard(shared.lock);
        const std::size_t before = shared.followed.size();
        shared.forgetIdle();
        auto& followed = shared.followed;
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
            // The page taken makes room for this download, and for the
            // others when all together had none.
            shared.readMoreAll();
        } else {
            if (followed.size() < before)
                shared.readMoreAll();
            reader = shared.chooseReader();
        }
    }
    if (ahead) {
        if (Reply reply = ahead->get())
            return std::move(*reply);
        std::lock_guard guard(shared.lock);
        reader = shared.chooseReader();
    }

    QByteArray page;
    try {
        shared.adapter.read([&](TvlUniversalDataMod& a) { page = how.read(a, key); }, reader);
    } catch (...) {
        std::lock_guard guard(shared.lock);
        shared.started(reader);
        throw;
    }
    // The adapter reads on while this thread compresses.
    const std::optional<qint32> next = how.next(page, key);
    auto download = std::make_shared<Download>();
    download->method = method;
    download->reader = reader;
    download->next = next;
    download->used = Clock::now();
    {
        std::lock_guard guard(shared.lock);
        shared.started(reader);
        if (next && !shared.stopping) {
            auto& followed = shared.followed;
            followed.push_back(download);
            if (followed.size() > shared.downloads)
                followed.erase(followed.begin());
            shared.readMore(download);
        }
    }
    return shared.compress(page);
}

} // namespace vl::server
