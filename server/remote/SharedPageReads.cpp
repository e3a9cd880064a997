#include "remote/SharedPageReads.h"

#include "remote/AdapterHost.h"
#include "remote/CompressedReplies.h"

#include "adapters/base/ReadMoments.h"
#include "core/Clock.h"
#include "records/Paging.h"

#include <QThreadPool>

#include <algorithm>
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

// One page, read and compressed once for every download it may serve.
struct Prepared {
    std::shared_future<Reply> reply;
    bool read = false;          // next and shows are known
    std::optional<qint32> next; // the key asked for after this page
    // ReadMoments: the page shows the database as of a moment later than
    // this one; while it is being read, the moment its read must be later than.
    quint64 shows = 0;
    // The read connection whose cursor read it, left off at next.
    std::size_t reader = AdapterReaders::kAnyReader;
    qint64 made = 0; // nowMs()
};

// A key that pages answered named: a request for it may come from any of
// the downloads those pages went to.
struct NamedKey {
    quint64 since = 0; // ReadMoments: the latest first page of those downloads
    qint64 used = 0;   // nowMs()
};

} // namespace

struct SharedPageReads::Download {
    struct Page {
        qint32 key;
        std::shared_ptr<Prepared> page;
    };

    // Takes no page older than to any more; those it holds go, and it reads
    // again from the first of them.
    void raise(quint64 to)
    {
        if (to <= since)
            return;
        since = to;
        const auto stale = std::find_if(pages.begin(), pages.end(), [to](const Page& p) { return p.page->shows < to; });
        if (stale == pages.end())
            return;
        next = stale->key;
        pages.erase(stale, pages.end());
        // The page being read, always the last, went with them.
        readingGoesOn = false;
    }

    // The key its device asks for next.
    std::optional<qint32> awaited() const { return pages.empty() ? next : pages.front().key; }

    QString method;
    std::size_t reader;         // the read connection holding this download's cursor
    std::deque<Page> pages;     // read or being read ahead, in the order they will be asked for
    std::optional<qint32> next; // the key to read ahead next; none past the download's end
    bool reading = false;       // a read of this download is queued or running
    bool readingGoesOn = false; // that read's page is still the one before next
    quint64 since = 0;          // ReadMoments: it takes no page showing the database of an earlier moment
    qint64 used = 0;            // nowMs()
};

// Shared with the reads queued on the adapter, which may run after the
// object that queued them is gone.
struct SharedPageReads::Shared : std::enable_shared_from_this<Shared> {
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
    // Under lock: the moment the page answering a request for id, made at
    // asked, must be later than.
    quint64 sinceFor(const PageId& id, quint64 asked, qint64 now);
    // Under lock: a page naming next went to downloads whose first pages
    // were asked for no later than since.
    void named(const QString& method, std::optional<qint32> next, quint64 since, qint64 now);
    // Under lock: the download followed that a request for id, answered as
    // of since, goes on, taken out of those followed (null when none waits
    // for id); every download waiting for id is raised to since.
    std::shared_ptr<Download> takeDownload(const PageId& id, quint64 since);
    // Under lock: follows download (a new one when null) going on at next
    // from the page just answered as of since, read on reader.
    void follow(std::shared_ptr<Download> download, const QString& method, std::optional<qint32> next,
                std::size_t reader, quint64 since, qint64 now);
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
    std::map<PageId, NamedKey> namedKeys;
    std::vector<std::size_t> starting; // by read connection: first pages being read
    bool stopping = false;
    QThreadPool compressors;
};

std::shared_ptr<Prepared> SharedPageReads::Shared::preparedPage(const PageId& id, qint64 now)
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

bool SharedPageReads::Shared::makeRoom()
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

void SharedPageReads::Shared::readMore(const std::shared_ptr<Download>& download, qint64 now)
{
    while (!stopping && download->next && download->pages.size() < depth) {
        const qint32 key = *download->next;
        const PageId id{download->method, key};
        const std::shared_ptr<Prepared> known = preparedPage(id, now);
        // Another download's page, or one being read, taken once read; never
        // one showing the database of a moment before this download's since.
        if (known && known->shows >= download->since) {
            if (!known->read)
                return;
            download->pages.push_back({key, known});
            download->next = known->next;
            continue;
        }
        // An older page is replaced, so it needs no room.
        if (download->reading || (!known && !makeRoom()))
            return;
        auto reply = std::make_shared<std::promise<Reply>>();
        auto page = std::make_shared<Prepared>();
        page->reply = reply->get_future().share();
        page->shows = download->since;
        page->reader = download->reader;
        page->made = now;
        prepared[id] = page;
        download->pages.push_back({key, page});
        download->reading = true;
        download->readingGoesOn = true;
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

void SharedPageReads::Shared::readMoreAll(qint64 now)
{
    std::vector<std::shared_ptr<Download>> byRoom = followed;
    std::stable_sort(byRoom.begin(), byRoom.end(),
                     [](const auto& a, const auto& b) { return a->pages.size() < b->pages.size(); });
    for (const auto& d : byRoom)
        readMore(d, now);
}

std::size_t SharedPageReads::Shared::chooseReader()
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

void SharedPageReads::Shared::started(std::size_t reader)
{
    if (reader < starting.size())
        --starting[reader];
}

quint64 SharedPageReads::Shared::sinceFor(const PageId& id, quint64 asked, qint64 now)
{
    if (id.second == records::kFirstPageKey)
        return asked;
    const auto found = namedKeys.find(id);
    if (found == namedKeys.end())
        return asked;
    found->second.used = now;
    return found->second.since;
}

void SharedPageReads::Shared::named(const QString& method, std::optional<qint32> next, quint64 since, qint64 now)
{
    if (!next)
        return;
    NamedKey& key = namedKeys[{method, *next}];
    key.since = std::max(key.since, since);
    key.used = now;
}

std::shared_ptr<SharedPageReads::Download> SharedPageReads::Shared::takeDownload(const PageId& id, quint64 since)
{
    std::shared_ptr<Download> taken;
    for (const auto& d : followed) {
        if (d->method != id.first || d->awaited() != id.second)
            continue;
        d->raise(since);
        // The one whose page is ready first.
        if (!taken || (taken->pages.empty() && !d->pages.empty()))
            taken = d;
    }
    if (taken)
        std::erase(followed, taken);
    return taken;
}

void SharedPageReads::Shared::follow(std::shared_ptr<Download> download, const QString& method,
                                     std::optional<qint32> next, std::size_t reader, quint64 since, qint64 now)
{
    if (!next || stopping)
        return;
    if (!download) {
        download = std::make_shared<Download>();
        download->method = method;
    }
    // A read of its own still under way is no longer its next page.
    download->pages.clear();
    download->readingGoesOn = false;
    download->reader = reader;
    download->next = next;
    download->since = std::max(download->since, since);
    download->used = now;
    followed.push_back(download);
    if (followed.size() > downloads)
        followed.erase(followed.begin());
    readMore(download, now);
}

void SharedPageReads::Shared::read(TvlUniversalDataMod& a, const std::weak_ptr<Download>& weak, const PageId& id,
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
    quint64 after = 0;
    {
        std::lock_guard guard(lock);
        if (stopping || weak.expired()) {
            reply->set_value(std::nullopt);
            return;
        }
        after = prepared->shows;
    }
    const Method& how = methods.at(id.first);
    QByteArray page;
    std::optional<qint32> next;
    quint64 shows = 0;
    try {
        shows = a.readPageAfter(after, [&] { page = how.read(a, id.second); });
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
        prepared->shows = shows;
        prepared->read = true;
        if (const std::shared_ptr<Download> download = weak.lock()) {
            download->reading = false;
            // Its page may have been taken by a request meanwhile; the download
            // still goes on after it.
            if (download->readingGoesOn)
                download->next = next;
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

void SharedPageReads::Shared::forgetIdle(qint64 now)
{
    std::erase_if(followed, [&](const auto& d) { return now - d->used > idle.count(); });
    std::erase_if(prepared, [&](const auto& p) { return now - p.second->made > idle.count(); });
    std::erase_if(namedKeys, [&](const auto& k) { return now - k.second.used > idle.count(); });
}

SharedPageReads::SharedPageReads(AdapterHost& adapter, std::map<QString, Method> methods, Compress compress)
    : SharedPageReads(adapter, std::move(methods), std::move(compress), Limits{})
{
}

SharedPageReads::SharedPageReads(AdapterHost& adapter, std::map<QString, Method> methods, Compress compress,
                                 Limits limits)
    : m_shared(std::make_shared<Shared>(adapter, std::move(methods), std::move(compress), limits))
{
}

SharedPageReads::~SharedPageReads()
{
    {
        std::lock_guard guard(m_shared->lock);
        m_shared->stopping = true;
        m_shared->followed.clear();
        m_shared->prepared.clear();
        m_shared->namedKeys.clear();
    }
    m_shared->compressors.waitForDone();
}

bool SharedPageReads::follows(const QString& method) const
{
    return m_shared->methods.contains(method);
}

QByteArray SharedPageReads::page(const QString& method, qint32 key)
{
    Shared& shared = *m_shared;
    const Method& how = shared.methods.at(method);
    const PageId id{method, key};
    const quint64 asked = ReadMoments::next();
    const qint64 now = nowMs();
    quint64 since = asked;
    std::shared_ptr<Download> download; // the download this request goes on
    std::shared_ptr<Prepared> ready;    // a page read, or being read, that answers it
    bool own = false;                   // ready is download's next page: it is followed on
    std::shared_ptr<Prepared> mine;     // the page this request reads for the others too
    ReplyPromise myReply;
    {
        std::lock_guard guard(shared.lock);
        shared.forgetIdle(now);
        since = shared.sinceFor(id, asked, now);
        download = shared.takeDownload(id, since);
        if (download && !download->pages.empty() && download->pages.front().key == key) {
            ready = download->pages.front().page;
            download->pages.pop_front();
            download->used = now;
            shared.followed.push_back(download);
            own = true;
        } else if (const std::shared_ptr<Prepared> page = shared.preparedPage(id, now); page && page->shows >= since) {
            // A download going on at a page another one prepared.
            ready = page;
        } else if (!shared.stopping && (page || shared.makeRoom())) {
            myReply = std::make_shared<std::promise<Reply>>();
            mine = std::make_shared<Prepared>();
            mine->reply = myReply->get_future().share();
            mine->shows = since;
            mine->made = now;
            shared.prepared[id] = mine;
        }
        // The page taken makes room for the others when all together had none.
        shared.readMoreAll(now);
    }
    if (ready) {
        Reply reply = ready->reply.get();
        const qint64 taken = nowMs();
        std::lock_guard guard(shared.lock);
        if (reply) {
            shared.named(method, ready->next, since, taken);
            if (!own)
                shared.follow(download, method, ready->next, ready->reader, since, taken);
            return std::move(*reply);
        }
        if (own)
            std::erase(shared.followed, download);
    }

    std::size_t reader = AdapterReaders::kAnyReader;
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
    quint64 shows = 0;
    try {
        shared.adapter.read(
            [&](TvlUniversalDataMod& a) { shows = a.readPageAfter(since, [&] { page = how.read(a, key); }); }, reader);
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
            mine->shows = shows;
            mine->reader = reader;
            mine->read = true;
        }
        shared.named(method, next, since, read);
        shared.follow(download, method, next, reader, since, read);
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
