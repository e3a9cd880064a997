#include "report/ReportTemplate.h"

#include "report/ReportBarcode.h"
#include "report/ReportError.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace vl {

namespace {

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
            fail(QStringLiteral("the template must begin with a <report> element"));
        readPage(t);
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("variable"))
                readVariable(t);
            else if (m_xml.name() == QLatin1String("band"))
                t.bands.push_back(readBand(t.font));
            else
                fail(QStringLiteral("unknown element <%1> in <report>").arg(m_xml.name()));
        }
        if (m_xml.hasError())
            fail(m_xml.errorString());
        return t;
    }

private:
    [[noreturn]] void fail(const QString& why) const
    {
        throw ReportError(QStringLiteral("report template, line %1: %2").arg(m_xml.lineNumber()).arg(why));
    }

    QString attr(const char* name) const { return m_xml.attributes().value(QLatin1String(name)).toString(); }

    double number(const char* name, double def) const
    {
        const QString s = attr(name).trimmed();
        if (s.isEmpty())
            return def;
        bool ok = false;
        const double v = s.toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("%1=\"%2\" is not a number").arg(QLatin1String(name), s));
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
        fail(QStringLiteral("%1=\"%2\" must be 1 or 0").arg(QLatin1String(name), s));
    }

    ReportFont font(const ReportFont& base) const
    {
        ReportFont f = base;
        if (!attr("font").isEmpty())
            f.family = attr("font");
        f.size = number("size", f.size);
        if (f.size <= 0)
            fail(QStringLiteral("a font size must be positive"));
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
        const QStringList wh = name.split(QLatin1Char('X'));
        if (wh.size() == 2) {
            bool okW = false;
            bool okH = false;
            const double w = wh.at(0).trimmed().toDouble(&okW);
            const double h = wh.at(1).trimmed().toDouble(&okH);
            if (okW && okH && w > 0 && h > 0)
                return QPageSize(QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        }
        fail(QStringLiteral("unknown page size \"%1\" (A4, A5, A3, Letter or width x height in mm)").arg(page));
    }

    void readPage(ReportTemplate& t)
    {
        t.pageSize = pageSize(attr("page"));
        const QString copies = attr("copies").trimmed();
        if (!copies.isEmpty()) {
            bool ok = false;
            t.copies = copies.toInt(&ok);
            if (!ok || t.copies < 1)
                fail(QStringLiteral("copies must be a whole number of at least 1"));
        }
        const QString orientation = attr("orientation").trimmed();
        if (orientation == QLatin1String("landscape"))
            t.orientation = QPageLayout::Landscape;
        else if (!orientation.isEmpty() && orientation != QLatin1String("portrait"))
            fail(QStringLiteral("orientation must be portrait or landscape"));
        const QString margins = attr("margins").trimmed();
        if (!margins.isEmpty()) {
            const QStringList parts = margins.split(QLatin1Char(','));
            if (parts.size() != 4)
                fail(QStringLiteral("margins must be four numbers: left,top,right,bottom"));
            double m[4];
            for (int i = 0; i < 4; ++i) {
                bool ok = false;
                m[i] = parts.at(i).trimmed().toDouble(&ok);
                if (!ok || m[i] < 0)
                    fail(QStringLiteral("margins must be four numbers: left,top,right,bottom"));
            }
            t.margins = QMarginsF(m[0], m[1], m[2], m[3]);
        }
        t.font = font(ReportFont{});
    }

    void readVariable(ReportTemplate& t)
    {
        const QString name = attr("name").trimmed();
        if (name.isEmpty())
            fail(QStringLiteral("a variable needs a name"));
        if (t.variable(name))
            fail(QStringLiteral("the variable %1 is declared twice").arg(name));
        const QString type = attr("type");
        if (type == QLatin1String("number"))
            t.variables.push_back({name, number("value", 0)});
        else if (type.isEmpty() || type == QLatin1String("text"))
            t.variables.push_back({name, attr("value")});
        else
            fail(QStringLiteral("a variable's type must be text or number"));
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
            fail(QStringLiteral("unknown band kind \"%1\"").arg(kind));
        b.height = number("height", -1);
        if (b.height < 0)
            fail(QStringLiteral("a band needs a height"));
        b.dataset = attr("dataset");
        while (m_xml.readNextStartElement())
            b.elements.push_back(readElement(base));
        return b;
    }

    ReportElement readElement(const ReportFont& base)
    {
        ReportElement e;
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
            if (!ReportBarcode::knows(e.barcodeType))
                fail(QStringLiteral("barcode type \"%1\" is not one of %2")
                         .arg(attr("type"), ReportBarcode::types().join(QStringLiteral(", "))));
            e.text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (m_xml.hasError())
                fail(m_xml.errorString());
            return e;
        }
        if (m_xml.name() != QLatin1String("text"))
            fail(QStringLiteral("unknown element <%1> in a band").arg(m_xml.name()));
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
            fail(QStringLiteral("align must be left, center or right"));
        Qt::Alignment v = Qt::AlignVCenter;
        const QString valign = attr("valign");
        if (valign == QLatin1String("top"))
            v = Qt::AlignTop;
        else if (valign == QLatin1String("bottom"))
            v = Qt::AlignBottom;
        else if (!valign.isEmpty() && valign != QLatin1String("middle"))
            fail(QStringLiteral("valign must be top, middle or bottom"));
        e.align = h | v;
        e.text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (m_xml.hasError())
            fail(m_xml.errorString());
        return e;
    }

    QXmlStreamReader m_xml;
};

} // namespace

QSizeF ReportTemplate::pageSizeMm() const
{
    const QSizeF s = pageSize.size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

const ReportVariable* ReportTemplate::variable(const QString& name) const
{
    for (const ReportVariable& v : variables)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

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
        throw ReportError(QStringLiteral("cannot read the report template %1: %2").arg(path, f.errorString()));
    try {
        return parse(f.readAll());
    } catch (const ReportError& e) {
        throw ReportError(path + QStringLiteral(": ") + e.message());
    }
}

} // namespace vl
