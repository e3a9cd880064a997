#pragma once

// A remote call that did not give an answer the caller can use. The message
// is meant for the user as it stands: a server that cannot be reached (or
// does not answer in time) reads "Server Bulunamadı: ..."; a method that
// failed on the server carries the server's own error text. It never holds
// the API key.

#include "core/Error.h"

namespace vl::client {

class RemoteError : public vl::Error {
public:
    enum class Kind {
        Unreachable,  // no connection, or no server address set
        Timeout,      // the server went silent for longer than the timeout
        Cancelled,    // the caller's cancel flag was raised
        Unauthorized, // the server refused the API key (401)
        ServerError,  // any other error reply: the method failed or was refused
        BadReply,     // the reply was cut off or cannot be read
    };

    RemoteError(Kind kind, const QString& message, int httpStatus = 0)
        : Error(message)
        , m_kind(kind)
        , m_httpStatus(httpStatus)
    {
    }

    Kind kind() const { return m_kind; }
    // The HTTP status of an error reply; 0 when no reply came.
    int httpStatus() const { return m_httpStatus; }

private:
    Kind m_kind;
    int m_httpStatus;
};

} // namespace vl::client
