/*
 * Moves a customer id, unit id and stock name in and out of screen arguments; reading starts from
 * a default request, so an id that is missing or not a number stays 0 and a name that is not text
 * stays empty.
 */
#include "client/shell/SatisFiyatlariRequest.h"

#include "client/shell/ScreenArgs.h"

namespace vl::client {

namespace {

const QString kCariID = QStringLiteral("cariID");
const QString kBirimID = QStringLiteral("birimID");
const QString kCinsi = QStringLiteral("cinsi");

} // namespace

QVariantMap SatisFiyatlariRequest::toArgs() const
{
    return {{kCariID, cariID}, {kBirimID, birimID}, {kCinsi, cinsi}};
}

SatisFiyatlariRequest SatisFiyatlariRequest::fromArgs(const QVariantMap& args)
{
    SatisFiyatlariRequest request;
    request.cariID = intArg(args, kCariID, request.cariID);
    request.birimID = intArg(args, kBirimID, request.birimID);
    request.cinsi = textArg(args, kCinsi, request.cinsi);
    return request;
}

} // namespace vl::client
