// ReportTemplate::toXml: the template written back in the form parse() reads.

#include "report/ReportTemplate.h"

#include <QXmlStreamWriter>

namespace vl {

namespace {

QString num(double v)
{
    // Twelve significant digits hide the noise of binary fractions: 0.1 + 0.2 is written as "0.3",
    // and 210.0 as "210". QString::number uses a '.' point whatever the locale.
    return QString::number(v, 'g', 12);
}

QString pageName(const QPageSize& page)
{
    // Only the sizes listed here are written by name. Another size falls through to its width and
    // height in millimetres, so a custom page of 100 by 150 mm becomes "100x150".
    switch (page.id()) {
    case QPageSize::A4: return QStringLiteral("A4");
    case QPageSize::A5: return QStringLiteral("A5");
    case QPageSize::A3: return QStringLiteral("A3");
    case QPageSize::Letter: return QStringLiteral("Letter");
    default: break;
    }
    const QSizeF mm = page.size(QPageSize::Millimeter);
    return num(mm.width()) + QLatin1Char('x') + num(mm.height());
}

QString bandKind(ReportBand::Kind kind)
{
    // With no default label a compiler can warn when a kind is added and not handled here. At run
    // time such a value would be written as "detail".
    switch (kind) {
    case ReportBand::Kind::Title: return QStringLiteral("title");
    case ReportBand::Kind::PageHeader: return QStringLiteral("pageHeader");
    case ReportBand::Kind::Summary: return QStringLiteral("summary");
    case ReportBand::Kind::PageFooter: return QStringLiteral("pageFooter");
    case ReportBand::Kind::Detail: break;
    }
    return QStringLiteral("detail");
}

void writeBox(QXmlStreamWriter& w, const QRectF& box)
{
    w.writeAttribute(QStringLiteral("x"), num(box.x()));
    w.writeAttribute(QStringLiteral("y"), num(box.y()));
    w.writeAttribute(QStringLiteral("w"), num(box.width()));
    w.writeAttribute(QStringLiteral("h"), num(box.height()));
}

// Writes just the attributes in which the font differs from base, so the reader has to start from
// the same base. toXml() passes a default ReportFont for the report itself and the report's font
// for the elements.
void writeFont(QXmlStreamWriter& w, const ReportFont& font, const ReportFont& base)
{
    if (font.family != base.family)
        w.writeAttribute(QStringLiteral("font"), font.family);
    if (font.size != base.size)
        w.writeAttribute(QStringLiteral("size"), num(font.size));
    // Both values are needed: a plain text in a bold report must say bold="0", or it would read
    // back as bold.
    if (font.bold != base.bold)
        w.writeAttribute(QStringLiteral("bold"), font.bold ? QStringLiteral("1") : QStringLiteral("0"));
    if (font.italic != base.italic)
        w.writeAttribute(QStringLiteral("italic"), font.italic ? QStringLiteral("1") : QStringLiteral("0"));
}

// The attributes have to come before writeCharacters(), which closes the start tag.
void writeText(QXmlStreamWriter& w, const ReportElement& e, const ReportFont& base)
{
    w.writeStartElement(QStringLiteral("text"));
    writeBox(w, e.box);
    writeFont(w, e.font, base);
    // An alignment with neither flag, such as left, gets no attribute. Should both flags be set,
    // centre wins.
    if (e.align & Qt::AlignHCenter)
        w.writeAttribute(QStringLiteral("align"), QStringLiteral("center"));
    else if (e.align & Qt::AlignRight)
        w.writeAttribute(QStringLiteral("align"), QStringLiteral("right"));
    if (e.align & Qt::AlignTop)
        w.writeAttribute(QStringLiteral("valign"), QStringLiteral("top"));
    else if (e.align & Qt::AlignBottom)
        w.writeAttribute(QStringLiteral("valign"), QStringLiteral("bottom"));
    if (!e.wrap)
        w.writeAttribute(QStringLiteral("wrap"), QStringLiteral("0"));
    w.writeCharacters(e.text);
    w.writeEndElement();
}

void writeElement(QXmlStreamWriter& w, const ReportElement& e, const ReportFont& base)
{
    // An exact comparison is enough for a width set from the same literal. A width of 0.2 is left
    // out of the line or rect, while 0.25 is written as width="0.25".
    const bool defaultPen = e.penWidth == 0.2;
    switch (e.kind) {
    case ReportElement::Kind::Text: writeText(w, e, base); return;
    case ReportElement::Kind::Line:
        // The attributes that follow still belong to the empty element. It takes no
        // writeEndElement(); one here would close the enclosing band instead.
        w.writeEmptyElement(QStringLiteral("line"));
        w.writeAttribute(QStringLiteral("x1"), num(e.line.x1()));
        w.writeAttribute(QStringLiteral("y1"), num(e.line.y1()));
        w.writeAttribute(QStringLiteral("x2"), num(e.line.x2()));
        w.writeAttribute(QStringLiteral("y2"), num(e.line.y2()));
        if (!defaultPen)
            w.writeAttribute(QStringLiteral("width"), num(e.penWidth));
        return;
    case ReportElement::Kind::Rect:
        w.writeEmptyElement(QStringLiteral("rect"));
        writeBox(w, e.box);
        if (!defaultPen)
            w.writeAttribute(QStringLiteral("width"), num(e.penWidth));
        return;
    case ReportElement::Kind::Barcode:
        w.writeStartElement(QStringLiteral("barcode"));
        writeBox(w, e.box);
        w.writeAttribute(QStringLiteral("type"), e.barcodeType);
        w.writeCharacters(e.text);
        w.writeEndElement();
        return;
    }
}

// Variables carry their type so that the number 5 and the text "5" stay distinct: both have
// value="5", but only the number gets type="number".
void writeVariable(QXmlStreamWriter& w, const ReportVariable& v)
{
    w.writeEmptyElement(QStringLiteral("variable"));
    w.writeAttribute(QStringLiteral("name"), v.name);
    w.writeAttribute(QStringLiteral("value"), v.valueText());
    if (v.isNumber())
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("number"));
}

} // namespace

bool ReportVariable::isNumber() const
{
    // Goes by the stored type, not the content: a string of digits is a text, and a bool is not a
    // number either.
    const int type = value.typeId();
    return type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int
        || type == QMetaType::LongLong || type == QMetaType::UInt || type == QMetaType::ULongLong;
}

QString ReportVariable::valueText() const
{
    return isNumber() ? num(value.toDouble()) : value.toString();
}

// Report attributes come first, then the variables, then the bands in list order. The stream
// writer can add attributes to the report element only until its first child is started.
QByteArray ReportTemplate::toXml() const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    // Auto-formatting indents the elements but adds no white space inside one that holds
    // characters, so the texts of elements keep their exact content.
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("report"));
    w.writeAttribute(QStringLiteral("page"), pageName(pageSize));
    if (orientation == QPageLayout::Landscape)
        w.writeAttribute(QStringLiteral("orientation"), QStringLiteral("landscape"));
    // The order is left, top, right, bottom. The four-argument arg() fills all the places in one
    // pass; margins of 10, 10, 10 and 15 give "10,10,10,15".
    w.writeAttribute(QStringLiteral("margins"),
                     QStringLiteral("%1,%2,%3,%4")
                         .arg(num(margins.left()), num(margins.top()), num(margins.right()), num(margins.bottom())));
    writeFont(w, font, ReportFont{});
    if (copies != 1)
        w.writeAttribute(QStringLiteral("copies"), QString::number(copies));
    for (const ReportVariable& v : variables)
        writeVariable(w, v);
    for (const ReportBand& b : bands) {
        w.writeStartElement(QStringLiteral("band"));
        w.writeAttribute(QStringLiteral("kind"), bandKind(b.kind));
        w.writeAttribute(QStringLiteral("height"), num(b.height));
        if (!b.dataset.isEmpty())
            w.writeAttribute(QStringLiteral("dataset"), b.dataset);
        // Elements are compared with the report's font, not the default one, so an element that
        // shares the report's font writes no font attributes.
        for (const ReportElement& e : b.elements)
            writeElement(w, e, font);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

} // namespace vl
