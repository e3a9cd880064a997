/*
 * Wires the test server, its back office and the device together. Every adapter the server asks
 * for works on the same back office, and the device is pointed at the server's port before a test
 * can use it.
 */
#include "UploadTestBed.h"

namespace vl::test {

namespace {

InProcessServer::Options serverOptions(const std::shared_ptr<UploadBackOffice>& office)
{
    InProcessServer::Options options;
    options.adapterFactory = [office](const QString& dir) -> std::unique_ptr<server::TvlUniversalDataMod> {
        return std::make_unique<UploadTestAdapter>(dir, office);
    };
    return options;
}

} // namespace

// Members are initialised in declaration order, so office exists by the time server is built from
// it.
UploadTestBed::UploadTestBed()
    : clock(QDateTime(QDate(2024, 5, 2), QTime(10, 30), Qt::UTC))
    , office(std::make_shared<UploadBackOffice>())
    , server(serverOptions(office))
{
    device.useServer(server.httpPort());
}

vl::client::TVLSender::Options UploadTestBed::senderOptions() const
{
    vl::client::TVLSender::Options options;
    options.errorFolder = device.downloads.path();
    options.timeoutMs = 20000;
    return options;
}

std::unique_ptr<vl::client::TVLSender> UploadTestBed::makeSender()
{
    return std::make_unique<vl::client::TVLSender>(device.dm(), senderOptions());
}

} // namespace vl::test
