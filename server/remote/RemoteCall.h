#pragma once

// One remote call as the transports hand it to the dispatcher, and its
// reply. Plain values: they cross from the network thread to a worker.

#include "wire/MethodCatalogue.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace vl::server {

struct RemoteRequest {
    QString method;                     // as named in the request, quotes removed
    std::optional<wire::HttpVerb> verb; // HTTP only; TCP calls carry none
    QStringList args;                   // decoded path segments or TAB fields
    QByteArray body;                    // the stream argument of an upload
    QString origin;                     // transport and peer, for the log
};

// Arguments after the catalogue's checks, in declared order: Integer and Key
// arguments in integers, the one Text argument (ReadSayim's Adi) in text.
struct RemoteArgs {
    std::array<qint32, 2> integers{};
    QString text;
};

struct RemoteReply {
    int status = 200; // HTTP status; the TCP transport maps anything else to its error byte
    QByteArray body;  // the stream on success
    QString error;    // the message of a failed call

    bool ok() const { return status == 200; }
    static RemoteReply failure(int status, QString error) { return {status, {}, std::move(error)}; }
};

// A peer's address for the log, IPv4 without its IPv6 mapping.
inline QString peerName(const QHostAddress& address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : address.toString();
}

} // namespace vl::server
