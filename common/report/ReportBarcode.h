#pragma once

// The barcodes of report templates, encoded with zint into the rectangles
// of their bars (or modules), with the quiet zones the symbology asks for
// and no human-readable text. Pure; any thread.

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace vl {

struct BarcodeShape {
    QSizeF size;              // the whole symbol, in zint's units
    std::vector<QRectF> bars; // the dark parts, in the same units
    bool square = false;      // a 2D symbol keeps its proportions when drawn
};

class ReportBarcode {
public:
    // EAN13, EAN8, CODE128, CODE39, QR.
    static const QStringList& types();
    static bool knows(const QString& type);
    // Throws ReportError naming the type and the data when they do not go
    // together (a wrong check digit, a letter in an EAN, an empty text).
    static BarcodeShape encode(const QString& type, const QString& data);
};

} // namespace vl
