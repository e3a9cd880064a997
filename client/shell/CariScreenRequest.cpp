#include "client/shell/CariScreenRequest.h"

#include "client/shell/ScreenArgs.h"

namespace vl::client {

namespace {

const QString kKartNo = QStringLiteral("kartNo");
const QString kLongitude = QStringLiteral("longitude");
const QString kLatitude = QStringLiteral("latitude");
const QString kEditType = QStringLiteral("editType");
const QString kBelgeNo = QStringLiteral("belgeNo");

} // namespace

QVariantMap CariScreenRequest::toArgs() const
{
    return {{kKartNo, kartNo},
            {kLongitude, longitude},
            {kLatitude, latitude},
            {kEditType, static_cast<int>(editType)},
            {kBelgeNo, belgeNo}};
}

CariScreenRequest CariScreenRequest::fromArgs(const QVariantMap& args)
{
    CariScreenRequest request;
    request.kartNo = intArg(args, kKartNo, request.kartNo);
    request.longitude = doubleArg(args, kLongitude, request.longitude);
    request.latitude = doubleArg(args, kLatitude, request.latitude);
    const int mode = intArg(args, kEditType, static_cast<int>(request.editType));
    if (mode >= static_cast<int>(TEditType::edtAdd) && mode <= static_cast<int>(TEditType::edtView))
        request.editType = static_cast<TEditType>(mode);
    request.belgeNo = intArg(args, kBelgeNo, request.belgeNo);
    return request;
}

} // namespace vl::client
