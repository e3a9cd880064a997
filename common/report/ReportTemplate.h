#pragma once

// A report template of our own: a page with margins and a list of bands, each
// band a strip of fixed height holding texts, lines and rectangles placed in
// millimetres. Texts hold fields in brackets ([FIRMAADI], [TARIH:dd.MM.yyyy],
// [lines.MIKTAR:#,##0.00], [PAGE] of [PAGES]); "[[" stands for "[".
//
//   <report page="A4" orientation="portrait" margins="10,10,10,10" font="DejaVu Sans" size="9">
//     <band kind="title" height="20">
//       <text x="0" y="0" w="190" h="8" size="14" bold="1" align="center">SİPARİŞ</text>
//       <line x1="0" y1="19" x2="190" y2="19" width="0.3"/>
//       <rect x="0" y="0" w="190" h="20" width="0.2"/>
//     </band>
//     <band kind="detail" dataset="lines" height="6"> ... </band>
//   </report>
//
// Band kinds: title (once, first), pageHeader and pageFooter (every page),
// detail (once per row of its dataset, or once without one), summary (once,
// last). Text attributes: size, bold, italic, font, align (left, center,
// right), valign (top, middle, bottom), wrap (1 or 0). Parsing throws
// ReportError naming the line.

#include <QByteArray>
#include <QLineF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <vector>

namespace vl {

struct ReportFont {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 9; // points
    bool bold = false;
    bool italic = false;
};

struct ReportElement {
    enum class Kind { Text, Line, Rect };
    Kind kind = Kind::Text;
    QRectF box;   // text and rectangle, in mm from the band's top-left corner
    QLineF line;  // line, the same way
    QString text; // with its [fields]
    ReportFont font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = true;
    double penWidth = 0.2; // mm
};

struct ReportBand {
    enum class Kind { Title, PageHeader, Detail, Summary, PageFooter };
    Kind kind = Kind::Detail;
    double height = 0; // mm
    QString dataset;   // detail: the rows it repeats for; empty: drawn once
    std::vector<ReportElement> elements;
};

struct ReportTemplate {
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10}; // mm: left, top, right, bottom
    ReportFont font;
    std::vector<ReportBand> bands;

    // The page in mm, turned as the orientation says.
    QSizeF pageSizeMm() const;

    static ReportTemplate parse(const QByteArray& xml);
    // Throws ReportError when the file cannot be read or parsed.
    static ReportTemplate load(const QString& path);
};

} // namespace vl
