/*
 * Packs a StockFormRequest into the argument map a screen is opened with, and unpacks it on the
 * other side.
 */
#include "client/shell/StockFormRequest.h"

#include "client/shell/ScreenArgs.h"

namespace vl::client {

namespace {

// Shared by toArgs() and fromArgs(), so that writer and reader cannot drift apart in spelling.
const QString kSayimAdi = QStringLiteral("sayimAdi");

} // namespace

QVariantMap StockFormRequest::toArgs() const
{
    return {{screenArg::kEditType, int(editType)}, {screenArg::kKartNo, kartNo}, {kSayimAdi, sayimAdi}};
}

StockFormRequest StockFormRequest::fromArgs(const QVariantMap& args)
{
    // The default-made request supplies the fallback for each argument.
    StockFormRequest request;
    const int mode = intArg(args, screenArg::kEditType, int(request.editType));
    // Casting an unchecked number could give a mode no form handles. Outside edtAdd to edtView the
    // default edtAdd stays, which relies on these two being the ends of the enum.
    if (mode >= int(TEditType::edtAdd) && mode <= int(TEditType::edtView))
        request.editType = TEditType(mode);
    request.kartNo = intArg(args, screenArg::kKartNo, request.kartNo);
    request.sayimAdi = textArg(args, kSayimAdi, request.sayimAdi);
    return request;
}

} // namespace vl::client
