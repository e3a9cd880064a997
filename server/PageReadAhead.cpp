#include "PageReadAhead.h"

#include "AdapterHost.h"
#include "CompressedReplies.h"

#include "core/Clock.h"
#include "records/Paging.h"

#include <QThreadPool>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace vl::server {

namespace {

// None when the page could not be read or compressed.
using Reply = std::optional<QByteArray>;
using ReplyPromise = std::shared_ptr<std::promise<Reply>>;
using PageId = std::pair<QString, qint32>; // method and key

// Milliseconds since the epoch. Taken once per request and kept as a
// number: every request compares it with the times of all pages and
// downloads under the one lock, and each conversion of a local QDateTime
// asks the C library for the time zone (a stat of its file).
qint64 nowMs()
{
    return Clock::now().toMSecsSinceEpoch();
}

// One page, read and compressed once for every device that asks for it.
struct Prepared {
    std::shared_future<Reply> reply;
    bool read = false;          // next is known
    std::optional<qint32> next; // the key asked for after this page
    std::uint64_t order = 0;    // when its read was decided, among the requests and reads
    qint64 made = 0;            // nowMs()
};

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
    std::uint64_t since = 0;    // its first request: it takes no page prepared before
    qint64 used = 0;            // nowMs()
};

// Shared with the reads queued on the adapter, which may run after the
// object that queued them is gone.
struct PageReadAhead::Shared : std::enable_shared_from_this<Shared> {
    Shared(AdapterHost& adapter, std::map<QString, Method> methods, Compress compress, Limits limits)
        : adapter(adapter)
        , methods(std::move(methods))
        , compressed(std::make_shared<CompressedReplies>(std::move(compress), limits.keptBytes))
        , depth(std::max<std::size_t>(limits.depth, 1))
        , downloads(std::max<std::size_t>(limits.downloads, 1))
        , pages(std::max<std::size_t>(limits.pages, 1))
        , idle(limits.idle)
    {
    }

    // Under lock: takes the download's next pages from those prepared, and
    // queues the read of the next one missing when it has room for it and
    // no read under way. now: nowMs() of the caller's request or read.
    void readMore(const std::shared_ptr<Download>& download, qint64 now);
    // Under lock: readMore for every download, the fewest pages ahead first.
    void readMoreAll(qint64 now);
    // Under lock: the page of id prepared within the idle time, or null.
    std::shared_ptr<Prepared> preparedPage(const PageId& id, qint64 now);
    // Under lock: whether a page may be added to those prepared, making room
    // by forgetting the oldest one that no download waits for.
    bool makeRoom();
    // Under lock: the read connection for a download about to start, the
    // one with the fewest downloads; counted as starting until started().
    std::size_t chooseReader();
    void started(std::size_t reader);
    // Under lock: follows the download that goes on at next from the page
    // just answered, asked for at since.
    void follow(const QString& method, std::optional<qint32> next, std::size_t reader, std::uint64_t since, qint64 now);
    // On a read connection: the queued read of the download's page.
    void read(TvlUniversalDataMod& adapter, const std::weak_ptr<Download>& weak, const PageId& id,
              const std::shared_ptr<Prepared>& page, const ReplyPromise& reply);
    // Under lock.
    void forgetIdle(qint64 now);

    AdapterHost& adapter;
    const std::map<QString, Method> methods;
    // Held apart from this object by the compressions under way.
    const std::shared_ptr<CompressedReplies> compressed;
    const std::size_t depth;
    const std::size_t downloads;
    const std::size_t pages;
    const std::chrono::milliseconds idle;

    std::mutex lock;
    std::vector<std::shared_ptr<Download>> followed; // the one asked least recently first
    std::map<PageId, std::shared_ptr<Prepared>> prepared;
    std::uint64_t sequence = 0;        // orders requests and reads; a clock may stand still
    std::vector<std::size_t> starting; // by read connection: first pages being read
    bool stopping = false;
    QThreadPool compressors;
};

std::shared_ptr<Prepared> PageReadAhead::Shared::preparedPage(const PageId& id, qint64 now)
{
    const auto found = prepared.find(id);
    if (found == prepared.end())
        return nullptr;
    if (now - found->second->made > idle.count()) {
        prepared.erase(found);
        return nullptr;
    }
    return found->second;
}

bool PageReadAhead::Shared::makeRoom()
{
    if (prepared.size() < pages)
        return true;
    std::set<PageId> awaited;
    for (const auto& d : followed)
        for (const auto& p : d->pages)
            awaited.emplace(d->method, p.key);
    auto oldest = prepared.end();
    for (auto it = prepared.begin(); it != prepared.end(); ++it)
        if (it->second->read && !awaited.contains(it->first)
            && (oldest == prepared.end() || it->second->made < oldest->second->made))
            oldest = it;
    if (oldest == prepared.end())
        return false;
    prepared.erase(oldest);
    return true;
}

void PageReadAhead::Shared::readMore(const std::shared_ptr<Download>& download, qint64 now)
{
    while (!stopping && download->next && download->pages.size() < depth) {
        const qint32 key = *download->next;
        const PageId id{download->method, key};
        const std::shared_ptr<Prepared> known = preparedPage(id, now);
        // Another device's page, or one being read, taken once read; never
        // one older than this download, which shows the database of its start
        // or later.
        if (known && known->order > download->since) {
            if (!known->read)
                return;
            download->pages.push_back({key, known->reply});
            download->next = known->next;
            continue;
        }
        // An older page is replaced, so it needs no room.
        if (download->reading || (!known && !makeRoom()))
            return;
        auto reply = std::make_shared<std::promise<Reply>>();
        auto page = std::make_shared<Prepared>();
        page->reply = reply->get_future().share();
        page->order = ++sequence;
        page->made = now;
        prepared[id] = page;
        download->pages.push_back({key, page->reply});
        download->reading = true;
        const std::weak_ptr<Download> weak = download;
        adapter.readLater([self = shared_from_this(), weak, id, page,
                           reply](TvlUniversalDataMod& a) { self->read(a, weak, id, page, reply); },
                          download->reader,
                          [reply](std::exception_ptr stopped) {
                              // read() settles the reply itself; only a host that
                              // stopped before running it reports here.
                              if (stopped)
                                  reply->set_value(std::nullopt);
                          });
        return;
    }
}

void PageReadAhead::Shared::readMoreAll(qint64 now)
{
    std::vector<std::shared_ptr<Download>> byRoom = followed;
    std::stable_sort(byRoom.begin(), byRoom.end(),
                     [](const auto& a, const auto& b) { return a->pages.size() < b->pages.size(); });
    for (const auto& d : byRoom)
        readMore(d, now);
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

void PageReadAhead::Shared::follow(const QString& method, std::optional<qint32> next, std::size_t reader,
                                   std::uint64_t since, qint64 now)
{
    if (!next || stopping)
        return;
    auto download = std::make_shared<Download>();
    download->method = method;
    download->reader = reader;
    download->next = next;
    download->since = since;
    download->used = now;
    followed.push_back(download);
    if (followed.size() > downloads)
        followed.erase(followed.begin());
    readMore(download, now);
}

void PageReadAhead::Shared::read(TvlUniversalDataMod& a, const std::weak_ptr<Download>& weak, const PageId& id,
                                 const std::shared_ptr<Prepared>& prepared, const ReplyPromise& reply)
{
    const auto forget = [&] {
        const qint64 now = nowMs();
        std::lock_guard guard(lock);
        if (const auto found = this->prepared.find(id); found != this->prepared.end() && found->second == prepared)
            this->prepared.erase(found);
        std::erase(followed, weak.lock());
        reply->set_value(std::nullopt);
        readMoreAll(now);
    };
    {
        std::lock_guard guard(lock);
        if (stopping || weak.expired()) {
            reply->set_value(std::nullopt);
            return;
        }
    }
    const Method& how = methods.at(id.first);
    QByteArray page;
    std::optional<qint32> next;
    try {
        page = how.read(a, id.second);
        next = how.next(page, id.second);
    } catch (...) {
        // The device's own request for this page reads it again and reports the error.
        forget();
        return;
    }
    {
        const qint64 now = nowMs();
        std::lock_guard guard(lock);
        prepared->next = next;
        prepared->read = true;
        if (const std::shared_ptr<Download> download = weak.lock()) {
            download->next = next;
            download->reading = false;
        }
        // Downloads waiting for this page's read go on too.
        readMoreAll(now);
    }
    // The compression runs beside the adapter's read of the next page. The
    // task holds no reference to this object, so the pool is never waited
    // for from one of its own threads.
    compressors.start([compressed = compressed, id, page = std::move(page), reply] {
        try {
            reply->set_value(compressed->compressed(id.first, id.second, page));
        } catch (...) {
            reply->set_value(std::nullopt);
        }
    });
}

void PageReadAhead::Shared::forgetIdle(qint64 now)
{
    std::erase_if(followed, [&](const auto& d) { return now - d->used > idle.count(); });
    std::erase_if(prepared, [&](const auto& p) { return now - p.second->made > idle.count(); });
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
        m_shared->prepared.clear();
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
    const PageId id{method, key};
    std::uint64_t asked = 0;
    std::optional<std::shared_future<Reply>> ahead;
    std::shared_ptr<Prepared> another; // a page prepared for another download
    std::shared_ptr<Prepared> mine;    // the page this request reads for the others too
    ReplyPromise myReply;
    std::size_t reader = AdapterReaders::kAnyReader;
    const qint64 now = nowMs();
    {
        std::lock_guard guard(shared.lock);
        asked = ++shared.sequence;
        shared.forgetIdle(now);
        auto& followed = shared.followed;
        const auto found = std::find_if(followed.begin(), followed.end(), [&](const auto& d) {
            return d->method == method && !d->pages.empty() && d->pages.front().key == key;
        });
        if (found != followed.end()) {
            std::shared_ptr<Download> download = *found;
            ahead = download->pages.front().reply;
            download->pages.pop_front();
            download->used = now;
            followed.erase(found);
            followed.push_back(download);
        } else if (const std::shared_ptr<Prepared> page = shared.preparedPage(id, now);
                   page && key != records::kFirstPageKey) {
            // A download going on at a page another one prepared (its own
            // was forgotten, or taken by a device at the same key).
            ahead = page->reply;
            another = page;
        } else if (!shared.stopping && (page || shared.makeRoom())) {
            // The first page of a download is read anew: one prepared earlier
            // may show the database of a moment before the device asked.
            myReply = std::make_shared<std::promise<Reply>>();
            mine = std::make_shared<Prepared>();
            mine->reply = myReply->get_future().share();
            mine->order = asked;
            mine->made = now;
            shared.prepared[id] = mine;
        }
        // The page taken makes room for the others when all together had none.
        shared.readMoreAll(now);
    }
    if (ahead) {
        if (Reply reply = ahead->get()) {
            if (another) {
                const qint64 taken = nowMs();
                std::lock_guard guard(shared.lock);
                const std::size_t to = shared.chooseReader();
                shared.started(to);
                if (another->read)
                    shared.follow(method, another->next, to, another->order, taken);
            }
            return std::move(*reply);
        }
    }

    {
        std::lock_guard guard(shared.lock);
        reader = shared.chooseReader();
    }
    const auto settle = [&](Reply reply) {
        if (myReply)
            myReply->set_value(std::move(reply));
    };
    QByteArray page;
    std::optional<qint32> next;
    try {
        shared.adapter.read([&](TvlUniversalDataMod& a) { page = how.read(a, key); }, reader);
        next = how.next(page, key);
    } catch (...) {
        std::lock_guard guard(shared.lock);
        shared.started(reader);
        if (const auto found = shared.prepared.find(id);
            mine && found != shared.prepared.end() && found->second == mine)
            shared.prepared.erase(found);
        settle(std::nullopt);
        throw;
    }
    {
        const qint64 read = nowMs();
        std::lock_guard guard(shared.lock);
        shared.started(reader);
        if (mine) {
            mine->next = next;
            mine->read = true;
        }
        shared.follow(method, next, reader, asked, read);
        shared.readMoreAll(read);
    }
    // The adapter reads on while this thread compresses.
    QByteArray compressed;
    try {
        compressed = shared.compressed->compressed(method, key, page);
    } catch (...) {
        settle(std::nullopt);
        throw;
    }
    settle(compressed);
    return compressed;
}

} // namespace vl::server
