/*
 * Packs the request into a variant map and reads it back, both directions using the same keys.
 */
#include "client/shell/CariScreenRequest.h"

#include "client/shell/ScreenArgs.h"

namespace vl::client {

namespace {

// toArgs and fromArgs must share this key, or the document number would silently fall back to 0.
const QString kBelgeNo = QStringLiteral("belgeNo");

} // namespace

QVariantMap CariScreenRequest::toArgs() const
{
    return {{screenArg::kKartNo, kartNo},
            {screenArg::kLongitude, longitude},
            {screenArg::kLatitude, latitude},
            {screenArg::kEditType, static_cast<int>(editType)},
            {kBelgeNo, belgeNo}};
}

CariScreenRequest CariScreenRequest::fromArgs(const QVariantMap& args)
{
    CariScreenRequest request;
    request.kartNo = intArg(args, screenArg::kKartNo, request.kartNo);
    request.longitude = doubleArg(args, screenArg::kLongitude, request.longitude);
    request.latitude = doubleArg(args, screenArg::kLatitude, request.latitude);
    const int mode = intArg(args, screenArg::kEditType, static_cast<int>(request.editType));
    // Relies on edtAdd being the first and edtView the last mode. A number outside that range
    // leaves edtAdd in place instead of making an invalid enum value.
    if (mode >= static_cast<int>(TEditType::edtAdd) && mode <= static_cast<int>(TEditType::edtView))
        request.editType = static_cast<TEditType>(mode);
    request.belgeNo = intArg(args, kBelgeNo, request.belgeNo);
    return request;
}

} // namespace vl::client
