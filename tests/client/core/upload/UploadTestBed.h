#pragma once

// The real REST server hosted in the test process with the tests' back
// office, a device whose settings name it, and a fixed clock. The server
// serves on the test's main thread; the device's work runs on another
// through onClient(), which keeps the main thread serving until it is done.

#include "InProcessServer.h"
#include "UploadBackOffice.h"
#include "UploadDevice.h"

#include "client/core/upload/TVLSender.h"

#include <memory>

namespace vl::test {

class UploadTestBed {
public:
    UploadTestBed();

    ClockAt clock;
    std::shared_ptr<UploadBackOffice> office;
    InProcessServer server;
    UploadDevice device;

    // A sender over the device, its VELMORA.ERR in the device's Downloads folder.
    std::unique_ptr<vl::client::TVLSender> makeSender();
    vl::client::TVLSender::Options senderOptions() const;

    template <class F>
    auto onClient(F f)
    {
        return server.onClient(std::move(f));
    }
};

} // namespace vl::test
