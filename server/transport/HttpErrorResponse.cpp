/*
 * Assembles a complete refusal as raw bytes (status line, headers, compact JSON body) that a
 * caller can write straight to a socket.
 */
#include "transport/HttpErrorResponse.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace vl::server {

namespace {

const char* reasonPhrase(int status)
{
    switch (status) {
    case 401: return "Unauthorized";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    default: return "Bad Request";
    }
}

} // namespace

QByteArray httpErrorResponse(int status, const QString& error)
{
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("error"), error}}).toJson(QJsonDocument::Compact);
    // Content-Length counts the UTF-8 bytes of the encoded body, not the characters of error, so
    // the body has to be built before the head.
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status)
        + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n";
    if (status == 401)
        response += "WWW-Authenticate: Bearer\r\n";
    return response + "\r\n" + body;
}

} // namespace vl::server
