#include "adapters/base/FirebirdSignals.h"

#include <ibase.h>

#include <QtGlobal>

#include <mutex>

namespace vl::server {

namespace {

// A non-zero answer to the confirmation call declines the shutdown.
int declineSignalShutdown(const int reason, const int, void*)
{
    return reason == fb_shutrsn_signal ? 1 : 0;
}

} // namespace

void leaveSignalsToProgram()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ISC_STATUS_ARRAY status = {};
        if (fb_shutdown_callback(status, declineSignalShutdown, fb_shut_confirmation, nullptr) != 0)
            qWarning("The Firebird client library keeps its own SIGINT and SIGTERM handling");
    });
}

} // namespace vl::server
