#pragma once

// The report builder of one kind ("Satışlar", "Tahsilatlar", ...): a title
// band and a column of large buttons, one per report; a button opens its
// report in the viewer (after the customer picker where it asks for one).
// Made per use over ReportBuilderLogic, opened with open(), deleting itself
// on close when the screen registry opens it (ShellScreen::ReportBuilder).
// GUI thread only.

#include "client/accounts/ReportBuilderLogic.h"
#include "client/shell/ui/WidgetShellUi.h"

#include <QDialog>

class QToolButton;

namespace vl::client {

class ScreenRegistry;

class TreportBaseFrm : public QDialog {
    Q_OBJECT

public:
    // dm and registry must outlive the form.
    TreportBaseFrm(TvlDM& dm, const ScreenRegistry& registry, TReportType kind, QWidget* parent = nullptr);

    QList<QToolButton*> buttons;

private:
    WidgetShellUi m_ui;
    ReportBuilderLogic m_logic;
};

} // namespace vl::client
