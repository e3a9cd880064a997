/*
 * Packs a document form request into the variant map that the screen registry carries, and unpacks
 * it again. Both directions use the same keys, and the enums travel as plain integers, so fromArgs
 * checks them before turning them back into enum values it keeps.
 */
#include "client/shell/FaturaFormRequest.h"

#include "client/shell/ScreenArgs.h"

namespace vl::client {

namespace {

const QString kCariKartNo = QStringLiteral("cariKartNo");

} // namespace

QVariantMap FaturaFormRequest::toArgs() const
{
    return {{screenArg::kFaturaType, int(faturaType)}, {kCariKartNo, cariKartNo},
            {screenArg::kEditType, int(editType)},     {screenArg::kKartNo, kartNo},
            {screenArg::kLongitude, longitude},        {screenArg::kLatitude, latitude}};
}

FaturaFormRequest FaturaFormRequest::fromArgs(const QVariantMap& args)
{
    FaturaFormRequest request;
    const auto kind = TFaturaType(intArg(args, screenArg::kFaturaType, int(request.faturaType)));
    // A number that is no trade kind leaves the default ftSatis in place.
    if (isTradeKind(kind))
        request.faturaType = kind;
    request.cariKartNo = intArg(args, kCariKartNo, request.cariKartNo);
    const int mode = intArg(args, screenArg::kEditType, int(request.editType));
    // The range test relies on edtAdd being the lowest and edtView the highest TEditType; a mode
    // outside it stays edtAdd.
    if (mode >= int(TEditType::edtAdd) && mode <= int(TEditType::edtView))
        request.editType = TEditType(mode);
    request.kartNo = intArg(args, screenArg::kKartNo, request.kartNo);
    request.longitude = doubleArg(args, screenArg::kLongitude, request.longitude);
    request.latitude = doubleArg(args, screenArg::kLatitude, request.latitude);
    return request;
}

} // namespace vl::client
