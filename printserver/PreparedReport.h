#pragma once

// A report laid out for one job and ready for an output: the template it
// came from (for the page size), its pages and the number of copies.

#include "report/ReportLayout.h"
#include "report/ReportTemplate.h"

#include <QString>

#include <vector>

namespace vl::print {

struct PreparedReport {
    QString title; // names the job in a printer queue or a PDF
    ReportTemplate report;
    std::vector<ReportPage> pages;
    int copies = 1;
};

} // namespace vl::print
