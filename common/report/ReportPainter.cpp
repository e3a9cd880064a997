#include "report/ReportPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPen>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace vl {

namespace {

// The bars fill the box; a 2D symbol keeps its proportions, centred.
void paintBarcode(QPainter& p, const BarcodeShape& shape, const QRectF& box)
{
    if (shape.size.isEmpty())
        return;
    double sx = box.width() / shape.size.width();
    double sy = box.height() / shape.size.height();
    QPointF origin = box.topLeft();
    if (shape.square) {
        const double s = std::min(sx, sy);
        origin += QPointF((box.width() - s * shape.size.width()) / 2, (box.height() - s * shape.size.height()) / 2);
        sx = sy = s;
    }
    for (const QRectF& bar : shape.bars)
        p.fillRect(QRectF(origin.x() + bar.x() * sx, origin.y() + bar.y() * sy, bar.width() * sx, bar.height() * sy),
                   Qt::black);
}

// A text box shows whole lines only: a wrapped text taller than its box
// loses the lines that do not fit whole, instead of showing slivers of them
// at the box's edge. The lines kept are placed in the box as its alignment
// says, spaced as QPainter::drawText spaces them. The first line is drawn
// even in a box lower than it, clipped at the box's edge, so a tight box
// never prints blank.
void drawWholeTextLines(QPainter& p, const QRectF& box, const QString& text, Qt::Alignment align, bool wrap)
{
    QString laidOut = text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, p.font(), p.device());
    QTextOption option(align & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const double leading = QFontMetricsF(p.font(), p.device()).leading();
    int whole = 0;
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        const double top = std::ceil(height + leading);
        line.setPosition(QPointF(0, top));
        if (whole > 0 && top + line.height() > box.height())
            break;
        height = top + line.height();
        ++whole;
    }
    layout.endLayout();

    double y = box.top();
    if (align & Qt::AlignBottom)
        y = box.bottom() - height;
    else if (align & Qt::AlignVCenter)
        y = box.top() + (box.height() - height) / 2;
    for (int i = 0; i < whole; ++i)
        layout.lineAt(i).draw(&p, QPointF(box.left(), y));
}

} // namespace

void paintReportPage(QPainter& p, const ReportPage& page, double k)
{
    auto rect = [k](const QRectF& r) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); };
    for (const ReportPageItem& item : page.items) {
        QPen pen(Qt::black);
        pen.setWidthF(item.penWidth * k);
        p.setPen(pen);
        switch (item.kind) {
        case ReportElement::Kind::Line: p.drawLine(QLineF(item.line.p1() * k, item.line.p2() * k)); break;
        case ReportElement::Kind::Rect:
            p.setBrush(Qt::NoBrush);
            p.drawRect(rect(item.box));
            break;
        case ReportElement::Kind::Barcode: paintBarcode(p, item.barcode, rect(item.box)); break;
        case ReportElement::Kind::Text: {
            QFont f(item.font.family);
            f.setPointSizeF(item.font.size);
            f.setBold(item.font.bold);
            f.setItalic(item.font.italic);
            p.setFont(f);
            const QRectF box = rect(item.box);
            p.save();
            p.setClipRect(box);
            drawWholeTextLines(p, box, item.text, item.align, item.wrap);
            p.restore();
            break;
        }
        }
    }
}

} // namespace vl
