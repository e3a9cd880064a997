/*
 * Turns a barcode type and its text into plain rectangles by way of zint. One table drives the
 * listing of types, the check of a name and the encoding, so a new type starts as a new row there.
 * encode copies the geometry out of the zint symbol, which is then freed, so a BarcodeShape owns
 * its data.
 */
#include "report/ReportBarcode.h"

#include "report/ReportError.h"

#include <zint.h>

#include <memory>

namespace vl {

namespace {

struct Symbology {
    const char* name;
    int id;
    bool square;
};

// EAN13 and EAN8 share one zint id; zint picks the variant from the length of the data.
const Symbology kSymbologies[] = {
    {"EAN13", BARCODE_EANX, false},    {"EAN8", BARCODE_EANX, false}, {"CODE128", BARCODE_CODE128, false},
    {"CODE39", BARCODE_CODE39, false}, {"QR", BARCODE_QRCODE, true},
};

const Symbology* find(const QString& type)
{
    for (const Symbology& s : kSymbologies)
        if (type.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// ZBarcode_Delete also frees the vector hanging on the symbol, on the throwing paths as well.
struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

} // namespace

const QStringList& ReportBarcode::types()
{
    static const QStringList names = [] {
        QStringList n;
        for (const Symbology& s : kSymbologies)
            n.append(QLatin1String(s.name));
        return n;
    }();
    return names;
}

bool ReportBarcode::knows(const QString& type)
{
    return find(type) != nullptr;
}

BarcodeShape ReportBarcode::encode(const QString& type, const QString& data)
{
    const Symbology* s = find(type);
    if (!s)
        throw ReportError(QStringLiteral("bilinmeyen barkod türü \"%1\"").arg(type));
    if (data.isEmpty())
        throw ReportError(QStringLiteral("%1 barkodu için veri gerekir").arg(QLatin1String(s->name)));
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    symbol->symbology = s->id;
    symbol->show_hrt = 0;
    symbol->output_options |= BARCODE_QUIET_ZONES;
    // Tells zint that the bytes are UTF-8, which is what toUtf8 below delivers.
    symbol->input_mode = UNICODE_MODE;
    const QByteArray utf8 = data.toUtf8();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(symbol.get(), reinterpret_cast<const unsigned char*>(utf8.data()),
                                                     int(utf8.size()), 0);
    // Codes below ZINT_ERROR are success or warnings, and a symbol with a warning is still drawn.
    if (rc >= ZINT_ERROR || !symbol->vector)
        throw ReportError(QStringLiteral("\"%1\" %2 barkodu olarak çizilemiyor: %3")
                              .arg(data, QLatin1String(s->name), QString::fromLatin1(symbol->errtxt)));
    BarcodeShape shape;
    shape.square = s->square;
    shape.size = QSizeF(symbol->vector->width, symbol->vector->height);
    // The rectangles form a linked list owned by the symbol; -1 marks those in the foreground
    // colour.
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        if (r->colour == -1)
            shape.bars.emplace_back(r->x, r->y, r->width, r->height);
    return shape;
}

} // namespace vl
