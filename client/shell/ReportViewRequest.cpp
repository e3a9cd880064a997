/*
 * Carries the viewer's title, queries, kind, captions and tool-bar flags through a QVariantMap
 * under fixed keys. The builder's map is the small case that holds only the kind, under the same
 * key. Both readers get the kind through kindArg(), so viewer and builder accept the same range.
 */
#include "client/shell/ReportViewRequest.h"

#include "client/shell/ScreenArgs.h"

namespace vl::client {

namespace {

const QString kOzet = QStringLiteral("ozetSql");
const QString kDetay = QStringLiteral("detaySql");
const QString kKind = QStringLiteral("reportType");
const QString kOzetCaption = QStringLiteral("ozetCaption");
const QString kDetayCaption = QStringLiteral("detayCaption");
const QString kToolBar = QStringLiteral("toolBarVisible");
const QString kOnlyListPrint = QStringLiteral("onlyListPrint");

TReportType kindArg(const QVariantMap& args, TReportType fallback)
{
    const int kind = intArg(args, kKind, int(fallback));
    // Checked before the cast: a number below rtSatis or above rtFaaliyet gives the fallback, as a
    // missing one does.
    return kind >= int(TReportType::rtSatis) && kind <= int(TReportType::rtFaaliyet) ? TReportType(kind) : fallback;
}

} // namespace

QVariantMap ReportViewRequest::toArgs() const
{
    return {{screenArg::kTitle, title},  {kOzet, ozetSql},
            {kDetay, detaySql},          {kKind, int(reportType)},
            {kOzetCaption, ozetCaption}, {kDetayCaption, detayCaption},
            {kToolBar, toolBarVisible},  {kOnlyListPrint, onlyListPrint}};
}

ReportViewRequest ReportViewRequest::fromArgs(const QVariantMap& args)
{
    ReportViewRequest r;
    r.title = textArg(args, screenArg::kTitle, r.title);
    r.ozetSql = textArg(args, kOzet, r.ozetSql);
    r.detaySql = textArg(args, kDetay, r.detaySql);
    r.reportType = kindArg(args, r.reportType);
    r.ozetCaption = textArg(args, kOzetCaption, r.ozetCaption);
    r.detayCaption = textArg(args, kDetayCaption, r.detayCaption);
    // Here the default stands in only for a missing key; a value of another type is converted by
    // toBool(), so the number 0 reads as false.
    r.toolBarVisible = args.value(kToolBar, r.toolBarVisible).toBool();
    r.onlyListPrint = args.value(kOnlyListPrint, r.onlyListPrint).toBool();
    return r;
}

QVariantMap ReportViewRequest::builderArgs(TReportType kind)
{
    return {{kKind, int(kind)}};
}

TReportType ReportViewRequest::builderKind(const QVariantMap& args)
{
    return kindArg(args, TReportType::rtSatis);
}

} // namespace vl::client
