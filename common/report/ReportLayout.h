#pragma once

// Lays a template and its data out on pages: every band placed at its
// height, a new page (with the page headers) when the next band does not fit
// above the page footers, and every [field] filled in. Pure logic: no fonts
// or painting, so the pagination can be checked without a screen.

#include "report/ReportData.h"
#include "report/ReportTemplate.h"

#include <vector>

namespace vl {

struct ReportPageItem {
    ReportElement::Kind kind = ReportElement::Kind::Text;
    QRectF box;  // mm from the page's top-left corner
    QLineF line; // the same way
    QString text;
    ReportFont font;
    Qt::Alignment align;
    bool wrap = true;
    double penWidth = 0.2;
};

struct ReportPage {
    std::vector<ReportPageItem> items;
};

// Throws ReportError for a field that neither the data nor the band's row
// holds, or a text with an unclosed '['.
std::vector<ReportPage> layoutReport(const ReportTemplate& tpl, const ReportData& data);

// A text with its fields filled in: [NAME] or [NAME:format] from the row
// (when there is one) or the values, [dataset.NAME] from the row of that
// dataset, [PAGE] and [PAGES] from the page numbers.
QString expandReportText(const QString& text, const ReportData& data, const QString& dataset,
                         const ReportData::Row* row, int page, int pages);

} // namespace vl
