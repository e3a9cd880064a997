#pragma once

// zlib streams as the record framings use them: RFC 1950, deflate at level 9,
// the whole run in one stream with no length prefix (unlike qCompress).
// A large run is deflated on several cores (ParallelDeflate).

#include <QByteArray>

namespace vl::records {

// Default ceiling for an inflated reply: large enough for any page or
// picture, small enough that a hostile stream cannot exhaust memory.
inline constexpr qsizetype kMaxInflatedSize = qsizetype(256) * 1024 * 1024;

QByteArray compressZlib(const QByteArray& plain);
// The same kind of stream deflated on the calling thread alone, for callers
// that already compress several replies at once on threads of their own.
QByteArray compressZlibHere(const QByteArray& plain);

// Throws WireError for a corrupt or truncated stream, for trailing bytes
// after its end, or when the result would exceed maxSize.
QByteArray inflateZlib(const QByteArray& compressed, qsizetype maxSize = kMaxInflatedSize);

} // namespace vl::records
