/*
 * Turns a list print request into the registry's argument map and back. A value missing from the
 * map keeps the struct's default, so without a layout number the general list layout 998 applies.
 */
#include "client/shell/ListPrintRequest.h"

#include "client/shell/ScreenArgs.h"

namespace vl::client {

namespace {

const QString kDizayn = QStringLiteral("dizayn");
const QString kSql = QStringLiteral("sql");

} // namespace

QVariantMap ListPrintRequest::toArgs() const
{
    return {{kDizayn, dizayn}, {screenArg::kTitle, title}, {kSql, sql}};
}

ListPrintRequest ListPrintRequest::fromArgs(const QVariantMap& args)
{
    ListPrintRequest request;
    request.dizayn = intArg(args, kDizayn, request.dizayn);
    request.title = textArg(args, screenArg::kTitle, request.title);
    request.sql = textArg(args, kSql, request.sql);
    return request;
}

} // namespace vl::client
