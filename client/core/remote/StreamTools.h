#pragma once

#include <QByteArray>

namespace vl::client {

// Inflates a whole zlib stream (RFC 1950) of a compressed download. Throws
// vl::records::WireError for damaged or truncated data.
QByteArray DecompressStream(const QByteArray& source);

} // namespace vl::client
