#pragma once

// A reply body as the client's remote proxy hands it to a reader: unpacked
// when the method's catalogue entry says the server compresses it. A reply
// that cannot be unpacked is refused with RemoteError (BadReply), which the
// entry points treat as the client does: the step fails with that message.

#include <QByteArray>

namespace vl::fuzz {

// The method must be in the catalogue.
QByteArray clientPayload(const char* method, const QByteArray& reply);

} // namespace vl::fuzz
