/*
 * Looks the method up by name, fails with FuzzFailure when the catalogue lacks it, and lets its
 * entry decide how the reply is unpacked.
 */
#include "ClientReplies.h"

#include "FuzzFailure.h"

#include "client/core/remote/ReplyPayload.h"
#include "wire/MethodCatalogue.h"

#include <string>

namespace vl::fuzz {

QByteArray clientPayload(const char* method, const QByteArray& reply)
{
    const wire::MethodInfo* info = wire::findMethod(QString::fromLatin1(method));
    expect(info != nullptr, std::string("no remote method ") + method);
    return client::replyPayload(*info, reply);
}

} // namespace vl::fuzz
