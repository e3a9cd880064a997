/*
 * Unpacks a reply when the method's catalogue entry calls for it and returns it unchanged
 * otherwise.
 */
#include "client/core/remote/ReplyPayload.h"

#include "client/core/remote/RemoteError.h"
#include "client/core/remote/StreamTools.h"

#include "records/WireError.h"

namespace vl::client {

QByteArray replyPayload(const wire::MethodInfo& method, const QByteArray& reply)
{
    const bool compressed = method.reply == wire::ReplyKind::Zlib
        || (method.reply == wire::ReplyKind::ZlibWhenNotEmpty && !reply.isEmpty());
    if (!compressed)
        return reply;
    try {
        return DecompressStream(reply);
    } catch (const records::WireError& e) {
        // Turns the decoding error into a RemoteError that names the method, so callers handle a
        // damaged reply like other failed calls.
        throw RemoteError(RemoteError::Kind::BadReply,
                          QStringLiteral("%1 yanıtı açılamadı: %2").arg(method.qName(), e.message()));
    }
}

} // namespace vl::client
