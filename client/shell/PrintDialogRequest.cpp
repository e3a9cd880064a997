#include "client/shell/PrintDialogRequest.h"

#include "client/shell/ScreenArgs.h"

namespace vl::client {

namespace {

const QString kPrintType = QStringLiteral("printType");
const QString kKartNo = QStringLiteral("kartNo");
const QString kFaturaType = QStringLiteral("faturaType");

} // namespace

QVariantMap PrintDialogRequest::toArgs() const
{
    return {{kPrintType, int(printType)}, {kKartNo, kartNo}, {kFaturaType, int(faturaType)}};
}

PrintDialogRequest PrintDialogRequest::fromArgs(const QVariantMap& args)
{
    PrintDialogRequest request;
    const int type = intArg(args, kPrintType, int(request.printType));
    if (type >= int(TPrintType::ptNone) && type <= int(TPrintType::ptSelect))
        request.printType = TPrintType(type);
    request.kartNo = intArg(args, kKartNo, request.kartNo);
    const int kind = intArg(args, kFaturaType, int(request.faturaType));
    if (kind >= int(TFaturaType::ftNone) && kind <= int(TFaturaType::ftDepoHareket))
        request.faturaType = TFaturaType(kind);
    return request;
}

} // namespace vl::client
