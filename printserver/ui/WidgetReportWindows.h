#pragma once

// The report windows of the windowed program: the print preview of the test
// label and the template designer, both modal over the main window.

#include "ReportWindows.h"

class QWidget;

namespace vl::print {

class WidgetReportWindows : public ReportWindows {
public:
    // owner: the main window (may be null).
    explicit WidgetReportWindows(QWidget* owner);

    void preview(const PreparedReport& report) override;
    void design(TemplateDesign& design) override;
    void showError(const QString& message) override;

private:
    QWidget* m_owner;
};

} // namespace vl::print
