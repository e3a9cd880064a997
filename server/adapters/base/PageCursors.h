#pragma once

// The open cursors of the paged downloads (customers, stock cards, units):
// the pages of one download are read on from one open result of the kind's
// statement instead of one limited query each, which spares the database
// finding its place again, and running the statement's set-up, for every
// page.
//
// A page asked for with the key at which an open cursor of the same
// statement left off reads on from that cursor; any other key (a first page,
// a restart, a device that gave up and came back) opens a new cursor. A
// cursor leaves off at the key a device asks for next (records::nextPageKey
// over the rows' KARTNO), so each device downloading at once reads from its
// own cursor. A cursor closes at the end of its rows (the empty page asked
// for after its last is answered without a query), after an idle time
// without a page (closeIdle, by vl::Clock), when a new one needs its place
// (the one unused longest goes first) and with closeAll.
//
// On an unchanged database every page is what the limited query gives; a
// cursor reads the database as it was when it opened (ErpCursor), so
// writes landing during a download show in the next one. Several devices
// paging at once leave cursors at the same keys, and a device must not read
// on from one opened before it asked: a page asked for after a moment
// (ReadMoments) reads on only from a cursor opened after it, and a cursor
// opened anew replaces those of the same statement and key opened before,
// which no device may read on from any more (each holds a transaction open
// on the database).
//
// Threads: the connection's thread. Owns its cursors; closeAll must run
// before the connection closes. Errors: what the connection and the cursor
// throw; a cursor that failed is closed.

#include "adapters/base/ErpConnection.h"
#include "adapters/base/ErpCursor.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace vl::server {

class PageCursors {
public:
    static constexpr std::size_t kKept = 8;
    static constexpr std::chrono::seconds kIdle{120};

    explicit PageCursors(std::size_t kept = kKept, std::chrono::milliseconds idle = kIdle);

    // At most limit rows after key of sql (its one '?' marker the key, its
    // rows in key order), as of a moment later than after (ReadMoments; 0:
    // any cursor of the statement at key will do), or nothing when the
    // connection keeps no cursor open (the caller then runs the limited
    // query).
    std::optional<QueryRows> page(ErpConnection& connection, const QString& sql, qint32 key, int limit,
                                  quint64 after = 0);
    // The moment the last page read shows the database as of: the rows are
    // those of a snapshot that began after it.
    quint64 lastShows() const { return m_lastShows; }

    // Closes the cursors without a page for longer than the idle time.
    void closeIdle();
    void closeAll();
    std::size_t openCount() const { return m_open.size(); }

private:
    // now: milliseconds since the epoch.
    void closeIdle(qint64 now);

    struct Open {
        QString sql;
        qint32 leftOff; // the key the next page of this cursor is asked for with
        qint64 used;    // milliseconds since the epoch: compared on every page without a time-zone look-up
        quint64 opened; // ReadMoments: the cursor's snapshot began after it
        std::unique_ptr<ErpCursor> cursor; // none once its rows have ended
    };

    std::size_t m_kept;
    std::chrono::milliseconds m_idle;
    // The one used longest ago first.
    std::vector<Open> m_open;
    quint64 m_lastShows = 0;
};

} // namespace vl::server
