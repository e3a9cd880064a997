#include "report/ReportPainter.h"

#include <QFont>
#include <QPen>

#include <algorithm>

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
            p.drawText(box, int(item.align) | (item.wrap ? Qt::TextWordWrap : 0), item.text);
            p.restore();
            break;
        }
        }
    }
}

} // namespace vl
