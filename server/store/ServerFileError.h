#pragma once

#include "store/AdapterError.h"

namespace vl::server {

// A file or folder of the server could not be read or written. message()
// names it with its path, for the log and the administrator; forDevice()
// says the same without naming any folder of the server, for the caller of
// a remote method.
class ServerFileError : public AdapterError {
public:
    ServerFileError(const QString& message, QString forDevice)
        : AdapterError(message)
        , m_forDevice(std::move(forDevice))
    {
    }

    const QString& forDevice() const { return m_forDevice; }

private:
    QString m_forDevice;
};

} // namespace vl::server
