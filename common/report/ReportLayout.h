#pragma once

// Lays a template and its data out on pages: every band placed at its
// height, a new page (with the page headers) when the next band does not fit
// above the page footers, every [field] filled in and every barcode encoded.
// Pure logic: no fonts or painting, so the pagination can be checked
// without a screen.

#include "report/ReportBarcode.h"
#include "report/ReportData.h"
#include "report/ReportTemplate.h"

#include <vector>

namespace vl {

struct ReportPageItem {
    ReportElement::Kind kind = ReportElement::Kind::Text;
    QRectF box;  // mm from the page's top-left corner
    QLineF line; // the same way
    QString text;
    BarcodeShape barcode;
    ReportFont font;
    Qt::Alignment align;
    bool wrap = true;
    double penWidth = 0.2;
};

struct ReportPage {
    std::vector<ReportPageItem> items;
};

// Where a text's fields are looked up.
struct ReportScope {
    explicit ReportScope(const ReportData& data, const std::vector<ReportVariable>* variables = nullptr,
                         QString dataset = {}, const ReportData::Row* row = nullptr, int page = 1, int pages = 1)
        : data(data)
        , variables(variables)
        , dataset(std::move(dataset))
        , row(row)
        , page(page)
        , pages(pages)
    {
    }

    const ReportData& data;
    const std::vector<ReportVariable>* variables = nullptr; // the template's
    QString dataset;                                        // the band's
    const ReportData::Row* row = nullptr;                   // the band's current row
    int page = 1;
    int pages = 1;
};

// Throws ReportError for a field that nothing holds, a text with an unclosed
// '[', an unknown function or a barcode that cannot be encoded.
std::vector<ReportPage> layoutReport(const ReportTemplate& tpl, const ReportData& data);

// A text with its fields filled in. A field is, in this order: NAME from the
// band's row; "Dataset.NAME" from the band's row, or from the one row of
// that dataset anywhere (empty while it has none); a value of the data; a
// variable of the template; PAGE or PAGES. "Name(argument)" calls a function
// of the data with a number or a field as its argument. ":format" after a
// field formats it. Inserted values are never expanded again.
QString expandReportText(const QString& text, const ReportScope& scope);

} // namespace vl
