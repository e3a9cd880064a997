/*
 * Reads a report's XML into a ReportTemplate, and looks up or changes the variables it holds.
 * load() hands a file's bytes to parse(), which runs a Parser over them once, front to back. The
 * attributes of the root come first, because the font they set is the one the texts in the bands
 * start from; variables and bands follow in document order. The methods for variables, bands and
 * elements take the attributes while the reader stands on a start tag and leave it on the matching
 * end tag. A refused value or element ends in a ReportError.
 */
#include "report/ReportTemplate.h"

#include "report/ReportBarcode.h"
#include "report/ReportError.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace vl {

namespace {

// Good for one run(): m_xml only moves forward, and all the methods share its position.
class Parser {
public:
    explicit Parser(const QByteArray& xml)
        : m_xml(xml)
    {
    }

    ReportTemplate run()
    {
        ReportTemplate t;
        if (!m_xml.readNextStartElement() || m_xml.name() != QLatin1String("report"))
            fail(QStringLiteral("şablon bir <report> öğesiyle başlamalı"));
        readPage(t);
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("variable"))
                readVariable(t);
            else if (m_xml.name() == QLatin1String("band"))
                t.bands.push_back(readBand(t.font));
            else
                fail(QStringLiteral("<report> içinde bilinmeyen öğe <%1>").arg(m_xml.name()));
        }
        // readNextStartElement() returns false at the closing tag and on malformed XML alike; only
        // this check tells them apart. It also catches an error that ended the loop in readBand().
        if (m_xml.hasError())
            fail(m_xml.errorString());
        return t;
    }

private:
    // The line is the one the reader has reached, so call this before reading further. Being
    // noreturn, it can end number(), flag() and pageSize() paths that have no value to return.
    [[noreturn]] void fail(const QString& why) const
    {
        throw ReportError(QStringLiteral("rapor şablonu, satır %1: %2").arg(m_xml.lineNumber()).arg(why));
    }

    QString attr(const char* name) const { return m_xml.attributes().value(QLatin1String(name)).toString(); }

    // A missing or blank attribute gives def; text that is there but is no number is an error,
    // never def.
    double number(const char* name, double def) const
    {
        const QString s = attr(name).trimmed();
        if (s.isEmpty())
            return def;
        bool ok = false;
        const double v = s.toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("%1=\"%2\" bir sayı değil").arg(QLatin1String(name), s));
        return v;
    }

    bool flag(const char* name, bool def) const
    {
        const QString s = attr(name).trimmed();
        if (s.isEmpty())
            return def;
        if (s == QLatin1String("1") || s == QLatin1String("true"))
            return true;
        if (s == QLatin1String("0") || s == QLatin1String("false"))
            return false;
        fail(QStringLiteral("%1=\"%2\" 1 ya da 0 olmalı").arg(QLatin1String(name), s));
    }

    // Each attribute left out keeps the value of base. With a report font of size 9, a text with
    // size="14" and bold="1" takes family and italic from the report and becomes 14 points, bold.
    ReportFont font(const ReportFont& base) const
    {
        ReportFont f = base;
        if (!attr("font").isEmpty())
            f.family = attr("font");
        f.size = number("size", f.size);
        if (f.size <= 0)
            fail(QStringLiteral("yazı boyutu sıfırdan büyük olmalı"));
        f.bold = flag("bold", f.bold);
        f.italic = flag("italic", f.italic);
        return f;
    }

    QPageSize pageSize(const QString& page) const
    {
        const QString name = page.trimmed().toUpper();
        if (name.isEmpty() || name == QLatin1String("A4"))
            return QPageSize(QPageSize::A4);
        if (name == QLatin1String("A5"))
            return QPageSize(QPageSize::A5);
        if (name == QLatin1String("A3"))
            return QPageSize(QPageSize::A3);
        if (name == QLatin1String("LETTER"))
            return QPageSize(QPageSize::Letter);
        // The name is upper case by now, so "60x40" arrives as "60X40" and splits into 60 and 40.
        // Anything but two positive numbers falls through to the error.
        const QStringList wh = name.split(QLatin1Char('X'));
        if (wh.size() == 2) {
            bool okW = false;
            bool okH = false;
            const double w = wh.at(0).trimmed().toDouble(&okW);
            const double h = wh.at(1).trimmed().toDouble(&okH);
            // ExactMatch keeps a label's own measures; a fuzzy match could swap them for a
            // standard size close by.
            if (okW && okH && w > 0 && h > 0)
                return QPageSize(QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        }
        fail(QStringLiteral("bilinmeyen sayfa boyutu \"%1\" (A4, A5, A3, Letter ya da mm olarak genişlik x yükseklik)")
                 .arg(page));
    }

    void readPage(ReportTemplate& t)
    {
        t.pageSize = pageSize(attr("page"));
        const QString copies = attr("copies").trimmed();
        if (!copies.isEmpty()) {
            bool ok = false;
            // toInt() refuses "2.5" as well as words, and 0 fails the check after it. Without the
            // attribute the template's default of 1 stays.
            t.copies = copies.toInt(&ok);
            if (!ok || t.copies < 1)
                fail(QStringLiteral("kopya sayısı en az 1 olan bir tam sayı olmalı"));
        }
        const QString orientation = attr("orientation").trimmed();
        if (orientation == QLatin1String("landscape"))
            t.orientation = QPageLayout::Landscape;
        else if (!orientation.isEmpty() && orientation != QLatin1String("portrait"))
            fail(QStringLiteral("yön portrait ya da landscape olmalı"));
        const QString margins = attr("margins").trimmed();
        if (!margins.isEmpty()) {
            const QStringList parts = margins.split(QLatin1Char(','));
            // There is no short form: "10" alone is refused, while "5,10,5,20" gives left 5, top
            // 10, right 5 and bottom 20.
            if (parts.size() != 4)
                fail(QStringLiteral("kenar boşlukları dört sayı olmalı: sol,üst,sağ,alt"));
            double m[4];
            for (int i = 0; i < 4; ++i) {
                bool ok = false;
                m[i] = parts.at(i).trimmed().toDouble(&ok);
                if (!ok || m[i] < 0)
                    fail(QStringLiteral("kenar boşlukları dört sayı olmalı: sol,üst,sağ,alt"));
            }
            t.margins = QMarginsF(m[0], m[1], m[2], m[3]);
        }
        t.font = font(ReportFont{});
    }

    void readVariable(ReportTemplate& t)
    {
        const QString name = attr("name").trimmed();
        if (name.isEmpty())
            fail(QStringLiteral("değişkenin bir adı olmalı"));
        // The lookup ignores letter case, so "Kod" after "KOD" counts as defined twice. Later
        // lookups by name rely on there being one match.
        if (t.variable(name))
            fail(QStringLiteral("%1 değişkeni iki kez tanımlanmış").arg(name));
        const QString type = attr("type");
        // The type decides what the QVariant holds: a double for number, 0 when value is missing,
        // otherwise the attribute's string untrimmed.
        if (type == QLatin1String("number"))
            t.variables.push_back({name, number("value", 0)});
        else if (type.isEmpty() || type == QLatin1String("text"))
            t.variables.push_back({name, attr("value")});
        else
            fail(QStringLiteral("değişkenin türü text ya da number olmalı"));
        // Moves on to the variable's end tag. Without it the loop in run() would meet that end
        // tag, take it for the end of the report and drop what follows.
        m_xml.skipCurrentElement();
    }

    ReportBand readBand(const ReportFont& base)
    {
        ReportBand b;
        const QString kind = attr("kind");
        if (kind == QLatin1String("title"))
            b.kind = ReportBand::Kind::Title;
        else if (kind == QLatin1String("pageHeader"))
            b.kind = ReportBand::Kind::PageHeader;
        else if (kind == QLatin1String("detail"))
            b.kind = ReportBand::Kind::Detail;
        else if (kind == QLatin1String("summary"))
            b.kind = ReportBand::Kind::Summary;
        else if (kind == QLatin1String("pageFooter"))
            b.kind = ReportBand::Kind::PageFooter;
        else
            fail(QStringLiteral("bilinmeyen bant türü \"%1\"").arg(kind));
        // The default of -1 makes a missing height fail the same check as a negative one; 0 is
        // accepted.
        b.height = number("height", -1);
        if (b.height < 0)
            fail(QStringLiteral("bandın bir yüksekliği olmalı"));
        b.dataset = attr("dataset");
        // The base is the report's font, as a band has no font attributes of its own. The loop
        // ends at the band's end tag.
        while (m_xml.readNextStartElement())
            b.elements.push_back(readElement(base));
        return b;
    }

    ReportElement readElement(const ReportFont& base)
    {
        ReportElement e;
        // "width" is the thickness of the pen; the width of a box is "w".
        e.penWidth = number("width", 0.2);
        if (m_xml.name() == QLatin1String("line")) {
            e.kind = ReportElement::Kind::Line;
            e.line = QLineF(number("x1", 0), number("y1", 0), number("x2", 0), number("y2", 0));
            m_xml.skipCurrentElement();
            return e;
        }
        e.box = QRectF(number("x", 0), number("y", 0), number("w", 0), number("h", 0));
        if (m_xml.name() == QLatin1String("rect")) {
            e.kind = ReportElement::Kind::Rect;
            m_xml.skipCurrentElement();
            return e;
        }
        if (m_xml.name() == QLatin1String("barcode")) {
            e.kind = ReportElement::Kind::Barcode;
            e.barcodeType = attr("type").trimmed().toUpper();
            // Only the type is checked here. The data may still hold [fields], so whether it can
            // be encoded shows during layout.
            if (!ReportBarcode::knows(e.barcodeType))
                fail(QStringLiteral("barkod türü \"%1\" şunlardan biri olmalı: %2")
                         .arg(attr("type"), ReportBarcode::types().join(QStringLiteral(", "))));
            // Comes after the attributes, since reading the text moves the reader off the start
            // tag. A child element inside the text is an error.
            e.text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (m_xml.hasError())
                fail(m_xml.errorString());
            return e;
        }
        if (m_xml.name() != QLatin1String("text"))
            fail(QStringLiteral("bant içinde bilinmeyen öğe <%1>").arg(m_xml.name()));
        e.kind = ReportElement::Kind::Text;
        e.font = font(base);
        e.wrap = flag("wrap", true);
        Qt::Alignment h = Qt::AlignLeft;
        const QString align = attr("align");
        if (align == QLatin1String("center"))
            h = Qt::AlignHCenter;
        else if (align == QLatin1String("right"))
            h = Qt::AlignRight;
        else if (!align.isEmpty() && align != QLatin1String("left"))
            fail(QStringLiteral("align left, center ya da right olmalı"));
        // Left out, valign means middle and align means left, the same as the defaults in
        // ReportElement.
        Qt::Alignment v = Qt::AlignVCenter;
        const QString valign = attr("valign");
        if (valign == QLatin1String("top"))
            v = Qt::AlignTop;
        else if (valign == QLatin1String("bottom"))
            v = Qt::AlignBottom;
        else if (!valign.isEmpty() && valign != QLatin1String("middle"))
            fail(QStringLiteral("valign top, middle ya da bottom olmalı"));
        e.align = h | v;
        e.text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (m_xml.hasError())
            fail(m_xml.errorString());
        return e;
    }

    QXmlStreamReader m_xml;
};

} // namespace

// Landscape swaps the two sides: A4, 210 x 297 mm, becomes 297 x 210.
QSizeF ReportTemplate::pageSizeMm() const
{
    const QSizeF s = pageSize.size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

// The pointer leads into the variables vector, so adding a variable, as setVariable() may, can
// leave it dangling.
const ReportVariable* ReportTemplate::variable(const QString& name) const
{
    for (const ReportVariable& v : variables)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

// An existing variable keeps its place and the spelling of its name; only the value changes, and
// with it possibly the kind.
void ReportTemplate::setVariable(const QString& name, const QVariant& value)
{
    for (ReportVariable& v : variables)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0) {
            v.value = value;
            return;
        }
    variables.push_back({name, value});
}

ReportTemplate ReportTemplate::parse(const QByteArray& xml)
{
    return Parser(xml).run();
}

ReportTemplate ReportTemplate::load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("rapor şablonu %1 okunamıyor: %2").arg(path, f.errorString()));
    try {
        return parse(f.readAll());
    } catch (const ReportError& e) {
        // Errors from parse() know the line but not the file, so the path goes in front. The error
        // for a file that does not open is thrown outside the try, as it names the path already.
        throw ReportError(path + QStringLiteral(": ") + e.message());
    }
}

} // namespace vl
