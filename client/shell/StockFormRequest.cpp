#include "client/shell/StockFormRequest.h"

#include "client/shell/ScreenArgs.h"

namespace vl::client {

namespace {

const QString kEditType = QStringLiteral("editType");
const QString kKartNo = QStringLiteral("kartNo");
const QString kSayimAdi = QStringLiteral("sayimAdi");

} // namespace

QVariantMap StockFormRequest::toArgs() const
{
    return {{kEditType, int(editType)}, {kKartNo, kartNo}, {kSayimAdi, sayimAdi}};
}

StockFormRequest StockFormRequest::fromArgs(const QVariantMap& args)
{
    StockFormRequest request;
    const int mode = intArg(args, kEditType, int(request.editType));
    if (mode >= int(TEditType::edtAdd) && mode <= int(TEditType::edtView))
        request.editType = TEditType(mode);
    request.kartNo = intArg(args, kKartNo, request.kartNo);
    request.sayimAdi = textArg(args, kSayimAdi, request.sayimAdi);
    return request;
}

} // namespace vl::client
