#include "client/core/remote/StreamTools.h"

#include "records/Zlib.h"

namespace vl::client {

QByteArray DecompressStream(const QByteArray& source)
{
    return vl::records::inflateZlib(source);
}

} // namespace vl::client
