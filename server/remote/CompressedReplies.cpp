/*
 * Keeps the last compressed reply for each method and key, and answers from it while the plain
 * bytes have the same digest. compressed() looks up under the lock, compresses without it, then
 * takes it again to store the result and trim the total. m_uses is a running counter that stamps
 * each use, so the lowest stamp marks the entry to drop first.
 */
#include "remote/CompressedReplies.h"

#include <QCryptographicHash>

#include <algorithm>

namespace vl::server {

namespace {

QByteArray digestOf(const QByteArray& plain)
{
    return QCryptographicHash::hash(plain, QCryptographicHash::Blake2b_256);
}

} // namespace

CompressedReplies::CompressedReplies(Compress compress, qsizetype bytes)
    : m_compress(std::move(compress))
    , m_bytes(std::max<qsizetype>(bytes, 0))
{
}

QByteArray CompressedReplies::compressed(const QString& method, qint32 key, const QByteArray& plain)
{
    const PageId id{method, key};
    const QByteArray digest = digestOf(plain);
    {
        // The lock ends with this block, so two threads may compress the same reply at once; the
        // later one simply replaces the entry.
        std::lock_guard guard(m_lock);
        if (const auto found = m_kept.find(id); found != m_kept.end() && found->second.digest == digest) {
            found->second.used = ++m_uses;
            return found->second.compressed;
        }
    }
    // A compression may hold as much room as its plain bytes took; the copy
    // answered and kept holds only its own.
    const QByteArray made = m_compress(plain);
    const QByteArray out(made.constData(), made.size());
    std::lock_guard guard(m_lock);
    Kept& kept = m_kept[id];
    // A new entry starts empty and adds its full size; replacing 500 bytes by 300 adds -200. This
    // must come before the old bytes are overwritten.
    m_keptBytes += out.size() - kept.compressed.size();
    kept.digest = digest;
    kept.compressed = out;
    kept.used = ++m_uses;
    trim();
    return out;
}

qsizetype CompressedReplies::keptBytes() const
{
    std::lock_guard guard(m_lock);
    return m_keptBytes;
}

void CompressedReplies::trim()
{
    // The entry just stored has the highest stamp and goes last, but it goes too when it alone
    // exceeds the bound; the caller still gets its bytes through out.
    while (m_keptBytes > m_bytes && !m_kept.empty()) {
        const auto oldest = std::min_element(
            m_kept.begin(), m_kept.end(), [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
        m_keptBytes -= oldest->second.compressed.size();
        m_kept.erase(oldest);
    }
}

} // namespace vl::server
