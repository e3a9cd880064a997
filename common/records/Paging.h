#pragma once

// The key a paged download passes on its next call. The caller starts with
// -1 (customers, stock cards, units) and, after each record, moves to the
// greater of key + 1 and the record's KARTNO, so a page whose keys do not
// increase can never make the caller ask for the same page forever.

#include "records/RecordStream.h"

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace vl::records {

inline constexpr qint32 kFirstPageKey = -1;

inline qint32 nextPageKey(qint32 key, qint32 recordKartNo)
{
    const qint64 next = std::max<qint64>(qint64(key) + 1, recordKartNo);
    return static_cast<qint32>(std::min<qint64>(next, std::numeric_limits<qint32>::max()));
}

// What a page of records asked for with key tells about the next page.
struct PageKeys {
    qint32 next;    // the key to ask for after this page
    qint32 highest; // the highest key of the page
    bool moves;     // whether the page took the download past its key
};

// The device and the server's read-ahead both take the next key from here,
// so the server reads ahead exactly the pages the device asks for.
template <class Rec>
PageKeys pageKeys(const std::vector<Rec>& records, qint32 key)
{
    PageKeys keys{key, std::numeric_limits<qint32>::min(), false};
    for (const Rec& rec : records) {
        keys.next = nextPageKey(keys.next, rec.KARTNO);
        keys.highest = std::max(keys.highest, rec.KARTNO);
    }
    keys.moves = !records.empty() && keys.highest > key;
    return keys;
}

// The key to ask for after the page of key, or none when the page ends the
// download (no records, or none past the key).
template <class Rec>
std::optional<qint32> keyAfterPage(const QByteArray& page, qint32 key)
{
    const PageKeys keys = pageKeys(readRecords<Rec>(page), key);
    return keys.moves ? std::optional(keys.next) : std::nullopt;
}

} // namespace vl::records
