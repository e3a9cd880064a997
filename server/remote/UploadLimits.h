#pragma once

// What each upload may carry, checked on the caller's thread before the
// upload is queued for the adapter, so a refused upload never holds the
// adapter and nothing of it is written or saved as a script:
// - a ceiling on its records that no real document, request, collection or
//   day-end reaches (one record where the method takes one); a stock count,
//   which may cover a whole warehouse, is bounded by the body limit alone;
// - the lines of a trade document, a warehouse movement and a stock request
//   name a stock card: a line with stock key 0 would be written as a line
//   of nothing.
// Only what the ceiling and the keys need is read; the framing itself is
// the adapter's readers' to check (they refuse a malformed stream before
// they write anything).
//
// The same ceilings give the largest stream each method can ever need, which
// the transports hold a request's announced length to before its body is read.

#include "wire/MethodCatalogue.h"

#include <QByteArray>
#include <QStringView>

namespace vl::server {

class UploadLimits {
public:
    // Lines of a document or stock request, items of a collection, rows of a day-end.
    static constexpr qint64 kMostLines = 10000;

    // Throws UploadTooLargeError when stream carries more records than
    // method takes, records::WireError when a line that must name a stock
    // card has key 0. Methods without records of their own pass.
    static void check(const wire::MethodInfo& method, const QByteArray& stream);

    // The longest stream method can ever need: its header and as many
    // records (each with the largest detail record that may follow it) as
    // its ceiling takes, never more than bodyLimit. bodyLimit itself for a
    // stock count and for methods without records of their own (downloads,
    // whose stray bodies are refused once read, and readSevkiyat).
    static qint64 largestStream(const wire::MethodInfo& method, qint64 bodyLimit);
    // The same for a method named in a request; bodyLimit for an unknown name.
    static qint64 largestStream(QStringView methodName, qint64 bodyLimit);
};

} // namespace vl::server
