#include "client/shell/FaturaFormRequest.h"

#include "client/shell/ScreenArgs.h"

namespace vl::client {

namespace {

const QString kFaturaType = QStringLiteral("faturaType");
const QString kCariKartNo = QStringLiteral("cariKartNo");
const QString kEditType = QStringLiteral("editType");
const QString kKartNo = QStringLiteral("kartNo");
const QString kLongitude = QStringLiteral("longitude");
const QString kLatitude = QStringLiteral("latitude");

} // namespace

QVariantMap FaturaFormRequest::toArgs() const
{
    return {{kFaturaType, int(faturaType)}, {kCariKartNo, cariKartNo}, {kEditType, int(editType)}, {kKartNo, kartNo},
            {kLongitude, longitude},        {kLatitude, latitude}};
}

FaturaFormRequest FaturaFormRequest::fromArgs(const QVariantMap& args)
{
    FaturaFormRequest request;
    const auto kind = TFaturaType(intArg(args, kFaturaType, int(request.faturaType)));
    if (isTradeKind(kind))
        request.faturaType = kind;
    request.cariKartNo = intArg(args, kCariKartNo, request.cariKartNo);
    const int mode = intArg(args, kEditType, int(request.editType));
    if (mode >= int(TEditType::edtAdd) && mode <= int(TEditType::edtView))
        request.editType = TEditType(mode);
    request.kartNo = intArg(args, kKartNo, request.kartNo);
    request.longitude = doubleArg(args, kLongitude, request.longitude);
    request.latitude = doubleArg(args, kLatitude, request.latitude);
    return request;
}

} // namespace vl::client
