#pragma once

// The pages of the paged downloads (customers, stock cards, units) read and
// compressed before a device asks for them. A device asks for one page at a
// time and learns the next page's key only from the page it gets, so page
// by page the adapter would wait for the compression and the device for
// both. Once a page has been answered, the pages after it (the keys the
// device will ask for, found from each page's records as the device finds
// them, records::pageKeys) are read through the adapter queue, one job at a
// time per download, and compressed on threads of this object's own while
// the adapter reads the next; a request for such a page is answered with it.
//
// At most `depth` pages wait for each download, and `downloads` downloads are
// followed at once (the one asked least recently goes first); a download not
// asked for within the idle time is forgotten. A page read ahead shows the
// database as it was a few pages before it is asked for, as a page cursor
// shows a download the database of its start. A page that fails to be read
// ahead is forgotten: the request then reads the page itself and meets, and
// reports, the error as it would have.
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

    static constexpr std::size_t kDepth = 8;
    static constexpr std::size_t kDownloads = 8;
    static constexpr std::chrono::seconds kIdle{120};

    PageReadAhead(AdapterHost& adapter, std::map<QString, Method> methods, Compress compress,
                  std::size_t depth = kDepth, std::size_t downloads = kDownloads,
                  std::chrono::milliseconds idle = kIdle);
    // Waits for the compressions under way; reads still queued on the adapter
    // then do nothing.
    ~PageReadAhead();
    PageReadAhead(const PageReadAhead&) = delete;
    PageReadAhead& operator=(const PageReadAhead&) = delete;

    bool follows(const QString& method) const { return m_methods.contains(method); }

    // The compressed page of method (one it follows) at key. Throws what
    // reading the page throws.
    QByteArray page(const QString& method, qint32 key);

private:
    struct Shared;
    struct Download;

    void follow(const QString& method, qint32 key);

    const std::map<QString, Method> m_methods;
    std::shared_ptr<Shared> m_shared;
};

} // namespace vl::server
