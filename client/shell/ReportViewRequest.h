#pragma once

// What opens the report viewer (ShellScreen::ReportView), as the screen
// registry carries it: the title, the summary and detail queries, the
// report's kind (which decides the entry form, deletion and printing of the
// detail's rows), the captions of the two list tabs, and which tool-bar
// buttons the report leaves. The report builder (ShellScreen::ReportBuilder)
// takes only the kind. fromArgs keeps the default of a missing value.
//
//     registry.open(ShellScreen::ReportView, request.toArgs(), this, done);
//     registry.open(ShellScreen::ReportBuilder, ReportViewRequest::builderArgs(TReportType::rtSatis), this);

#include "client/core/kinds/TReportType.h"

#include <QString>
#include <QVariantMap>

namespace vl::client {

struct ReportViewRequest {
    QString title;
    // Queries written by the program over the local database; they run as
    // they stand.
    QString ozetSql;
    QString detaySql;
    TReportType reportType = TReportType::rtSatis;
    QString ozetCaption = QStringLiteral("Özet");
    QString detayCaption = QStringLiteral("Detay");
    bool toolBarVisible = true;
    // Only "Liste Yaz" stays on the tool bar.
    bool onlyListPrint = false;

    QVariantMap toArgs() const;
    static ReportViewRequest fromArgs(const QVariantMap& args);

    static QVariantMap builderArgs(TReportType kind);
    static TReportType builderKind(const QVariantMap& args);
};

} // namespace vl::client
