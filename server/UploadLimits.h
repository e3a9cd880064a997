#pragma once

// What each upload may carry, checked on the caller's thread before the
// upload is queued for the adapter, so a refused upload never holds the
// adapter and nothing of it is written or saved as a script:
// - a ceiling on its records that no real document, request, count,
//   collection or day-end reaches (one record where the method takes one);
// - the lines of a trade document, a warehouse movement and a stock request
//   name a stock card: a line with stock key 0 would be written as a line
//   of nothing.
// Only what the ceiling and the keys need is read; the framing itself is
// the adapter's readers' to check (they refuse a malformed stream before
// they write anything).

#include "wire/MethodCatalogue.h"

#include <QByteArray>

namespace vl::server {

class UploadLimits {
public:
    // Lines of a document or stock request, items of a collection, rows of a day-end.
    static constexpr qint64 kMostLines = 10000;
    // Lines of one stock count, which may cover a whole warehouse.
    static constexpr qint64 kMostCountLines = 50000;

    // Throws UploadTooLargeError when stream carries more records than
    // method takes, records::WireError when a line that must name a stock
    // card has key 0. Methods without records of their own pass.
    static void check(const wire::MethodInfo& method, const QByteArray& stream);
};

} // namespace vl::server
