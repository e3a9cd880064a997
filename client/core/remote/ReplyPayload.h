#pragma once

// The records in a reply of the server: unpacked when the method catalogue
// says the method compresses its reply (for the pictures only when the reply
// is not empty, as an empty reply ends their paging uncompressed), the body
// as it came otherwise. Throws RemoteError BadReply for a zlib stream that is
// damaged or cut off.

#include "wire/MethodCatalogue.h"

#include <QByteArray>

namespace vl::client {

QByteArray replyPayload(const wire::MethodInfo& method, const QByteArray& reply);

} // namespace vl::client
