#pragma once

// What a screen asks of the list print (ShellScreen::ListPrint): the layout,
// the title printed at its top and the query whose rows are listed. The
// screen behind it opens the print dialog to pick a paired printer and, when
// the dialog closes with OK, prints the query's rows with the list printer,
// writes the lines to "Yazici.Txt" in the program's folder and sends them
// once to the printer. done receives the dialog's result. Query and printer
// errors are shown to the user, never thrown at the caller.
//
//     registry.open(ShellScreen::ListPrint,
//                   ListPrintRequest{ListPrintRequest::kListLayout, QStringLiteral("ARAÇ DEPOSU"), sql}.toArgs(),
//                   this);

#include <QString>
#include <QVariantMap>

namespace vl::client {

struct ListPrintRequest {
    // The list layouts: 999 for the activity report, 998 for every other list.
    static constexpr int kListLayout = 998;
    static constexpr int kActivityLayout = 999;

    int dizayn = kListLayout;
    QString title;
    // A query over the local database written by the program, never by a
    // user: it runs as it stands.
    QString sql;

    QVariantMap toArgs() const;
    static ListPrintRequest fromArgs(const QVariantMap& args);
};

} // namespace vl::client
