#pragma once

// The pages of the paged downloads (customers, stock cards, units), read
// and compressed ahead of the devices' requests and shared between the
// devices downloading at once. A device asks for one page at a time and
// learns the next page's key only from the page it gets, so page by page
// the adapter would wait for the compression and the device for both. Once
// a page has been answered, the pages after it (the keys the device will
// ask for, found from each page's records as the device finds them,
// records::pageKeys) are read as the downloads' reads are
// (AdapterHost::read), one job at a time per download, and compressed on
// threads of this object's own while the adapter reads the next; a request
// for such a page is answered with it.
//
// Every page a device gets shows the database as of a moment no earlier
// than its request for the download's first page. Requests carry no device, only a
// key, and a device asks for a key only once a page it got named it: so a
// request for a key may come from any download that was answered a page
// naming that key, and is answered only with a page that shows the
// database as of a moment (ReadMoments) later than the first page of each
// of them. A first page, and a key no download was named (a server that
// started again, a download forgotten), are read anew. Each read asks the
// adapter for a page no older than that (TvlUniversalDataMod::
// readPageAfter), which reads on from no page cursor opened before. Devices
// refreshing at once (the morning's rush) thus share the work of the pages
// read after the last of them started, while a device that started later
// than another reads its own.
//
// At most `depth` pages wait for each download and `pages` for the whole
// server, so that many devices at once cannot make it hold more (a page no
// download waits for any more is forgotten first to make room); with no
// room left the downloads with the fewest pages waiting are read ahead
// first. `downloads` downloads are followed at once (the one asked least
// recently goes first); a download, a page or a key not asked for within
// the idle time is forgotten. A page read anew whose bytes are those
// compressed last for it is not compressed again (CompressedReplies). A
// page that fails to be read ahead is forgotten: the request then reads the
// page itself and meets, and reports, the error as it would have.
//
// With read connections (AdapterHost::startReaders) each download reads its
// pages on one of them, the one with the fewest downloads when it starts,
// so that it reads on from its own cursor there; the downloads of several
// devices are read at once on several connections.
//
// Threads: page() from any number of threads at once. The adapter host must
// outlive this object.

#include "adapters/base/TvlUniversalDataMod.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace vl::server {

class AdapterHost;

class SharedPageReads {
public:
    struct Method {
        // The page of key as the adapter writes it; on the adapter thread.
        std::function<QByteArray(TvlUniversalDataMod&, qint32 key)> read;
        // The key a device asks for after the page of key, or none when that
        // page ends the download.
        std::function<std::optional<qint32>(const QByteArray& page, qint32 key)> next;
    };
    using Compress = std::function<QByteArray(const QByteArray&)>;

    struct Limits {
        std::size_t depth = 8;      // pages ahead of one download
        std::size_t downloads = 64; // downloads followed
        std::size_t pages = 64;     // pages ahead of all downloads together
        std::chrono::milliseconds idle = std::chrono::seconds(120);
        // Compressed pages kept for the reads of the same pages anew (CompressedReplies).
        qsizetype keptBytes = qsizetype(48) * 1024 * 1024;
    };

    SharedPageReads(AdapterHost& adapter, std::map<QString, Method> methods, Compress compress);
    SharedPageReads(AdapterHost& adapter, std::map<QString, Method> methods, Compress compress, Limits limits);
    // Waits for the compressions under way; reads still queued on the adapter
    // then do nothing.
    ~SharedPageReads();
    SharedPageReads(const SharedPageReads&) = delete;
    SharedPageReads& operator=(const SharedPageReads&) = delete;

    bool follows(const QString& method) const;

    // The compressed page of method (one it follows) at key. Throws what
    // reading the page throws.
    QByteArray page(const QString& method, qint32 key);

private:
    struct Shared;
    struct Download;

    std::shared_ptr<Shared> m_shared;
};

} // namespace vl::server
