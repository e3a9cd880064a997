#pragma once

// A whole HTTP/1.1 error answer written by the transport itself, before or
// instead of the HTTP server: {"error": text} as JSON, "Connection: close"
// (the connection ends after it), and "WWW-Authenticate: Bearer" with 401.

#include <QByteArray>
#include <QString>

namespace vl::server {

// status is one of 400, 401, 411, 413, 431, 503.
QByteArray httpErrorResponse(int status, const QString& error);

} // namespace vl::server
