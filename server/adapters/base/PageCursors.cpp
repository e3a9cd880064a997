#include "adapters/base/PageCursors.h"

#include "adapters/base/ReadMoments.h"
#include "core/Clock.h"
#include "records/Paging.h"

#include <algorithm>

namespace vl::server {

namespace {

qint32 leftOffAfter(const QueryRows& rows, qint32 key)
{
    static const QString kKartNo = QStringLiteral("KARTNO");
    for (const QSqlRecord& row : rows)
        key = records::nextPageKey(key, row.value(kKartNo).toInt());
    return key;
}

} // namespace

PageCursors::PageCursors(std::size_t kept, std::chrono::milliseconds idle)
    : m_kept(std::max<std::size_t>(kept, 1))
    , m_idle(idle)
{
}

std::optional<QueryRows> PageCursors::page(ErpConnection& connection, const QString& sql, qint32 key, int limit,
                                           quint64 after)
{
    // A busy adapter may never be idle long enough for closeIdle alone.
    const qint64 now = Clock::now().toMSecsSinceEpoch();
    closeIdle(now);
    const auto atKey = [&](const Open& o) { return o.leftOff == key && o.sql == sql; };
    auto found =
        std::find_if(m_open.begin(), m_open.end(), [&](const Open& o) { return atKey(o) && o.opened > after; });
    Open open;
    if (found != m_open.end()) {
        open = std::move(*found);
        m_open.erase(found);
    } else {
        // Taken before the cursor opens, so its snapshot begins after it.
        const quint64 opened = ReadMoments::next();
        std::unique_ptr<ErpCursor> cursor = connection.openCursor(sql, {key});
        if (!cursor)
            return std::nullopt;
        std::erase_if(m_open, atKey);
        open = Open{sql, key, {}, opened, std::move(cursor)};
    }
    m_lastShows = open.opened;
    if (!open.cursor)
        return QueryRows();
    // A cursor that throws is dropped with `open`.
    QueryRows rows = open.cursor->fetch(limit);
    if (rows.empty())
        return rows;
    // Past its last row a cursor closes; the empty page a device asks for
    // after a short one is answered from its place in the cache.
    if (int(rows.size()) < limit)
        open.cursor.reset();
    open.leftOff = leftOffAfter(rows, key);
    open.used = now;
    if (m_open.size() >= m_kept)
        m_open.erase(m_open.begin());
    m_open.push_back(std::move(open));
    return rows;
}

void PageCursors::closeIdle()
{
    closeIdle(Clock::now().toMSecsSinceEpoch());
}

void PageCursors::closeIdle(qint64 now)
{
    std::erase_if(m_open, [&](const Open& o) { return now - o.used > m_idle.count(); });
}

void PageCursors::closeAll()
{
    m_open.clear();
}

} // namespace vl::server
