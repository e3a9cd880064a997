/*
 * Packs a print request into screen arguments, with both enums as ints, and rebuilds it starting
 * from a default request, so that an argument it can't use leaves the default.
 */
#include "client/shell/PrintDialogRequest.h"

#include "client/shell/ScreenArgs.h"

namespace vl::client {

namespace {

const QString kPrintType = QStringLiteral("printType");

} // namespace

QVariantMap PrintDialogRequest::toArgs() const
{
    return {{kPrintType, int(printType)}, {screenArg::kKartNo, kartNo}, {screenArg::kFaturaType, int(faturaType)}};
}

PrintDialogRequest PrintDialogRequest::fromArgs(const QVariantMap& args)
{
    PrintDialogRequest request;
    const int type = intArg(args, kPrintType, int(request.printType));
    // The range is checked before the cast, so a number outside ptNone to ptSelect leaves ptNone
    // in place.
    if (type >= int(TPrintType::ptNone) && type <= int(TPrintType::ptSelect))
        request.printType = TPrintType(type);
    request.kartNo = intArg(args, screenArg::kKartNo, request.kartNo);
    const int kind = intArg(args, screenArg::kFaturaType, int(request.faturaType));
    if (kind >= int(TFaturaType::ftNone) && kind <= int(TFaturaType::ftDepoHareket))
        request.faturaType = TFaturaType(kind);
    return request;
}

} // namespace vl::client
