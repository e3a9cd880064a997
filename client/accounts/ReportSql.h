#pragma once

// The reports of the report builder and the report menu, composed as SQL
// over the device's own tables and views: for a kind and a button's report
// code, the title, the summary (Özet) and detail (Detay) queries and what
// the viewer shows, ready for ShellScreen::ReportView. Keys are integers
// written into the text; nothing typed by a user reaches it. Pure, any
// thread.

#include "client/core/kinds/TReportType.h"
#include "client/shell/ReportViewRequest.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vl::client {

class ReportSql {
public:
    struct Button {
        QString text;
        int code;
    };
    // The builder's grid for a kind: columns, rows and row height.
    struct Grid {
        int columns;
        int rows;
        int height;
    };

    // Empty for the kinds without a builder.
    static QString title(TReportType kind);
    // -1 for none.
    static int icon(TReportType kind);
    static Grid grid(TReportType kind);
    // karlilik: the salesperson may see the profitability report.
    static QList<Button> buttons(TReportType kind, bool karlilik);
    // The report is asked for one customer, picked first.
    static bool asksCustomer(TReportType kind, int code);

    // The report of kind and code; customer and its name for the reports
    // that ask for one; today dates the counts. None for a code that makes
    // no report.
    static std::optional<ReportViewRequest> compose(TReportType kind, int code, int customer,
                                                    const QString& customerName, const QDate& today);

    // The activity report of the menu's "Faaliyet".
    static ReportViewRequest faaliyet();
    // A customer's account movements ("Hareketler" of the customer list).
    static ReportViewRequest hesapHareketleri(int customer);
    // The list printer's title of a kind; empty for the vehicle depot.
    static QString listTitle(TReportType kind);
};

} // namespace vl::client
