#pragma once

// The key a paged download passes on its next call. The caller starts with
// -1 (customers, stock cards, units) and, after each record, moves to the
// greater of key + 1 and the record's KARTNO, so a page whose keys do not
// increase can never make the caller ask for the same page forever.

#include <QtGlobal>

#include <algorithm>
#include <limits>

namespace vl::records {

inline constexpr qint32 kFirstPageKey = -1;

inline qint32 nextPageKey(qint32 key, qint32 recordKartNo)
{
    const qint64 next = std::max<qint64>(qint64(key) + 1, recordKartNo);
    return static_cast<qint32>(std::min<qint64>(next, std::numeric_limits<qint32>::max()));
}

} // namespace vl::records
