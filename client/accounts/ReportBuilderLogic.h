#pragma once

// What the report builder (the second level of the report menu) does apart
// from its widgets: the title, icon, grid and buttons of its kind, and a
// button's report: the customer picker first where the report asks for one
// (nothing more when none is picked), then the viewer with the composed
// report. QtCore only; GUI thread.

#include "client/accounts/ReportSql.h"

namespace vl::client {

class ShellUi;
class TvlDM;

class ReportBuilderLogic {
public:
    // dm and ui must outlive the logic.
    ReportBuilderLogic(TvlDM& dm, ShellUi& ui, TReportType kind);

    TReportType kind() const { return m_kind; }
    QString title() const { return ReportSql::title(m_kind); }
    int icon() const { return ReportSql::icon(m_kind); }
    ReportSql::Grid grid() const { return ReportSql::grid(m_kind); }
    // With the profitability report only where the salesperson may see it.
    QList<ReportSql::Button> buttons() const;

    // The button of this report code was pressed.
    void run(int code);

private:
    void openViewer(int code, int customer, const QString& name);

    TvlDM& m_dm;
    ShellUi& m_ui;
    TReportType m_kind;
};

} // namespace vl::client
