#pragma once

// A report template of our own: a page with margins, report variables, and a
// list of bands, each band a strip of fixed height holding texts, lines,
// rectangles and barcodes placed in millimetres. Texts hold fields in
// brackets ([FIRMAADI], [TARIH:dd.MM.yyyy], [lines.MIKTAR:#,##0.00],
// [Fatura Detay.CINSI], [TLYaziIle(Fatura Başlık.TUTARI)], [PAGE] of
// [PAGES]); "[[" stands for "[".
//
//   <report page="A4" orientation="portrait" margins="10,10,10,10" font="DejaVu Sans" size="9" copies="1">
//     <variable name="STOKKODU" value="ABC"/>
//     <variable name="FIYATI" value="12.5" type="number"/>
//     <band kind="title" height="20">
//       <text x="0" y="0" w="190" h="8" size="14" bold="1" align="center">SİPARİŞ</text>
//       <line x1="0" y1="19" x2="190" y2="19" width="0.3"/>
//       <rect x="0" y="0" w="190" h="20" width="0.2"/>
//       <barcode x="0" y="0" w="50" h="15" type="EAN13">[BARKOD]</barcode>
//     </band>
//     <band kind="detail" dataset="lines" height="6"> ... </band>
//   </report>
//
// page: A4, A5, A3, Letter, or "WxH" in millimetres (a label: "60x40").
// Band kinds: title (once, first), pageHeader and pageFooter (every page),
// detail (once per row of its dataset, or once without one), summary (once,
// last). Text attributes: size, bold, italic, font, align (left, center,
// right), valign (top, middle, bottom), wrap (1 or 0). Barcode types: EAN13,
// EAN8, CODE128, CODE39, QR. Variables keep their order; toXml() writes the
// template back in this form. Parsing throws ReportError naming the line.

#include <QByteArray>
#include <QLineF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <vector>

namespace vl {

struct ReportFont {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 9; // points
    bool bold = false;
    bool italic = false;

    bool operator==(const ReportFont&) const = default;
};

struct ReportElement {
    enum class Kind { Text, Line, Rect, Barcode };
    Kind kind = Kind::Text;
    QRectF box;   // text, rectangle and barcode, in mm from the band's top-left corner
    QLineF line;  // line, the same way
    QString text; // text and barcode data, with their [fields]
    QString barcodeType;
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

// A named value of the template itself; a text or a number.
struct ReportVariable {
    QString name;
    QVariant value;

    bool isNumber() const;
    // The value as a template's value attribute holds it.
    QString valueText() const;
};

struct ReportTemplate {
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10}; // mm: left, top, right, bottom
    ReportFont font;
    int copies = 1;
    std::vector<ReportVariable> variables;
    std::vector<ReportBand> bands;

    // The page in mm, turned as the orientation says.
    QSizeF pageSizeMm() const;

    // The variable of that name (letter case aside), or nullptr.
    const ReportVariable* variable(const QString& name) const;
    // Sets a variable's value, adding it at the end when there is none.
    void setVariable(const QString& name, const QVariant& value);

    static ReportTemplate parse(const QByteArray& xml);
    // Throws ReportError when the file cannot be read or parsed.
    static ReportTemplate load(const QString& path);
    // The template as XML that parse() reads back to the same template.
    QByteArray toXml() const;
};

} // namespace vl
