#pragma once

// The pages of the paged downloads (customers, stock cards, units) read and
// compressed before a device asks for them. A device asks for one page at a
// time and learns the next page's key only from the page it gets, so page
// by page the adapter would wait for the compression and the device for
// both. Once a page has been answered, the pages after it (the keys the
// device will ask for, found from each page's records as the device finds
// them, records::pageKeys) are read as the downloads' reads are
// (AdapterHost::read), one job at a time per download, and compressed on
// threads of this object's own while the adapter reads the next; a request
// for such a page is answered with it.
//
// A page is read and compressed once for the downloads that need it, of
// any device, when it was read after each of them started: devices
// refreshing at once (the morning's rush) share the work of the same pages,
// while a download never gets a page that shows the database as it was
// before the device first asked for it (its first page is always read
// anew). At most `depth`
// pages wait for each download and `pages` for the whole server, so that
// many devices at once cannot make it hold more (a page no download waits
// for any more is forgotten first to make room); with no room left the
// downloads with the fewest pages waiting are read ahead first.
// `downloads` downloads are followed at once (the one asked least recently
// goes first); a download not asked for within the idle time is forgotten.
// A page read ahead shows the database as it was a few pages before it is
// asked for, as a page cursor shows a download the database of its start.
// A page read anew whose bytes are those compressed last for it is not
// compressed again (CompressedReplies). A
// page that fails to be read ahead is forgotten: the request then reads the
// page itself and meets, and reports, the error as it would have.
//
// With read connections (AdapterHost::startReaders) each download reads all
// its pages on one of them, the one with the fewest downloads when it
// starts, so that it reads on from its own cursor there; the downloads of
// several devices are read at once on several connections.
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

class PageReadAhead {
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

    PageReadAhead(AdapterHost& adapter, std::map<QString, Method> methods, Compress compress);
    PageReadAhead(AdapterHost& adapter, std::map<QString, Method> methods, Compress compress, Limits limits);
    // Waits for the compressions under way; reads still queued on the adapter
    // then do nothing.
    ~PageReadAhead();
    PageReadAhead(const PageReadAhead&) = delete;
    PageReadAhead& operator=(const PageReadAhead&) = delete;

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
