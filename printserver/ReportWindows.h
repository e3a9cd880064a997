#pragma once

// The windows the print server opens on the report: the preview of the test
// label and the template designer. Provided by the windowed program; a
// headless one has none. Called on the main thread only, with the report
// lock held, and returns when the window closes.

#include "PreparedReport.h"

namespace vl::print {

class TemplateDesign;

class ReportWindows {
public:
    virtual ~ReportWindows() = default;

    virtual void preview(const PreparedReport& report) = 0;
    virtual void design(TemplateDesign& design) = 0;
    // A designer that cannot open (a damaged template, unreadable settings).
    virtual void showError(const QString& message) = 0;
};

} // namespace vl::print
