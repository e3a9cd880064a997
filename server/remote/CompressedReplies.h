#pragma once

// The compressed replies of the downloads, kept by what each holds. A
// download takes no page read before it started, and a whole download is
// read for each device anew, so that each device sees what was committed
// before it asked; devices refreshing a few seconds apart thus read the
// same pages and tables again, and on an unchanged database get the very
// bytes another device got. Compressing them again (at level 9 most of a
// page's cost) would only repeat work: a reply is compressed again only
// when its bytes differ from the ones compressed last for the same method
// and key. Each reply is still the compression of the bytes read for that
// device; the key only says which earlier reply to compare with.
//
// The replies kept (a digest of their bytes and their compressed bytes)
// stay within `bytes` of compressed data, the one used least recently
// forgotten first.
//
// Threads: compressed() from any number of threads at once; the
// compression runs outside the object's lock.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

namespace vl::server {

class CompressedReplies {
public:
    using Compress = std::function<QByteArray(const QByteArray&)>;

    CompressedReplies(Compress compress, qsizetype bytes);

    // The compression of plain, the reply of method at key: the one kept
    // when plain holds the same bytes as the reply compressed last for them.
    // Throws what compress throws.
    QByteArray compressed(const QString& method, qint32 key, const QByteArray& plain);

    // The compressed bytes kept.
    qsizetype keptBytes() const;

private:
    using PageId = std::pair<QString, qint32>;
    struct Kept {
        QByteArray digest; // of the plain reply
        QByteArray compressed;
        std::uint64_t used = 0;
    };

    // Under lock: forgets the replies used least recently while over the bound.
    void trim();

    const Compress m_compress;
    const qsizetype m_bytes;
    mutable std::mutex m_lock;
    std::map<PageId, Kept> m_kept;
    qsizetype m_keptBytes = 0;
    std::uint64_t m_uses = 0;
};

} // namespace vl::server
