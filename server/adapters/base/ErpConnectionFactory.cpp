/*
 * Supplies the factory that builds a new QtErpConnection from the dialect and login at each call.
 */
#include "adapters/base/ErpConnectionFactory.h"

namespace vl::server {

ErpConnectionFactory qtErpConnections()
{
    return [](ErpDialect dialect, const ErpLogin& login) -> std::unique_ptr<ErpConnection> {
        return std::make_unique<QtErpConnection>(dialect, login);
    };
}

} // namespace vl::server
