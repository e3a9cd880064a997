/*
 * Makes the nine kinds separate ThrottledLog objects over one ServerLog, with the same interval,
 * so each has a throttle of its own.
 */
#include "transport/RefusalLogs.h"

namespace vl::server {

RefusalLogs::RefusalLogs(ServerLog& log, std::chrono::milliseconds interval)
    : connectionLimit(log, interval)
    , httpWrongKey(log, interval)
    , httpRefusedHead(log, interval)
    , httpNotFound(log, interval)
    , httpLateHead(log, interval)
    , httpLateBody(log, interval)
    , tcpRefusedAuth(log, interval)
    , tcpLateAuth(log, interval)
    , tcpLateFrame(log, interval)
{
}

} // namespace vl::server
