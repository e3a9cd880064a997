#include "client/shell/CariScreenRequest.h"

#include "client/shell/ScreenArgs.h"

namespace vl::client {

namespace {

const QString kKartNo = QStringLiteral("kartNo");
const QString kLongitude = QStringLiteral("longitude");
const QString kLatitude = QStringLiteral("latitude");

} // namespace

QVariantMap CariScreenRequest::toArgs() const
{
    return {{kKartNo, kartNo}, {kLongitude, longitude}, {kLatitude, latitude}};
}

CariScreenRequest CariScreenRequest::fromArgs(const QVariantMap& args)
{
    CariScreenRequest request;
    request.kartNo = intArg(args, kKartNo, request.kartNo);
    request.longitude = doubleArg(args, kLongitude, request.longitude);
    request.latitude = doubleArg(args, kLatitude, request.latitude);
    return request;
}

} // namespace vl::client
