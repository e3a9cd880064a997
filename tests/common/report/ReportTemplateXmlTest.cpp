// Label pages, copies and report variables in templates, and the template
// written back as XML.

#include "report/ReportError.h"
#include "report/ReportTemplate.h"

#include <gtest/gtest.h>

using namespace vl;

namespace {

// A 60x40 mm label with 2 mm margins leaves 56x36 mm, which is the width of the elements and the
// height of the title band. Font, alignment, wrap and pen attributes are spread over the elements
// so that the round trip has something to lose.
const QByteArray kLabel = R"(<?xml version="1.0" encoding="UTF-8"?>
<report page="60x40" margins="2,2,2,2" size="8" copies="3">
  <variable name="STOKKODU" value="ABC-1"/>
  <variable name="CINSI" value="Çay &amp; Şeker"/>
  <variable name="FIYATI" value="12.5" type="number"/>
  <band kind="title" height="36">
    <text x="0" y="0" w="56" h="6" bold="1" align="center">[CINSI]</text>
    <text x="0" y="6" w="56" h="6" align="right" valign="bottom" wrap="0">[FIYATI:#,##0.00] TL</text>
    <barcode x="3" y="14" w="50" h="18" type="ean13">[BARKOD]</barcode>
    <line x1="0" y1="13" x2="56" y2="13" width="0.4"/>
    <rect x="0" y="0" w="56" h="36"/>
  </band>
  <band kind="detail" dataset="Fatura Detay" height="5"><text x="0" y="0" w="56" h="5" font="DejaVu Serif" italic="1">[Fatura Detay.CINSI]</text></band>
</report>)";

} // namespace

TEST(ReportTemplateXml, LabelPagesCopiesAndVariables)
{
    const ReportTemplate t = ReportTemplate::parse(kLabel);
    EXPECT_EQ(t.pageSizeMm(), QSizeF(60, 40));
    EXPECT_EQ(t.copies, 3);
    ASSERT_EQ(t.variables.size(), 3u);
    EXPECT_EQ(t.variables[0].name, QStringLiteral("STOKKODU"));
    EXPECT_EQ(t.variables[1].value, QVariant(QStringLiteral("Çay & Şeker")));
    EXPECT_EQ(t.variables[2].value.typeId(), QMetaType::Double);
    // The lookup ignores case: fiyati finds FIYATI.
    EXPECT_EQ(t.variable(QStringLiteral("fiyati"))->value.toDouble(), 12.5);
    EXPECT_EQ(t.bands[0].elements[2].kind, ReportElement::Kind::Barcode);
    // The template says ean13. The type is stored in capitals, so code that compares it needs only
    // one spelling.
    EXPECT_EQ(t.bands[0].elements[2].barcodeType, QStringLiteral("EAN13"));
    // Parsing leaves the field in its brackets, since its value is not known at this point.
    EXPECT_EQ(t.bands[0].elements[2].text, QStringLiteral("[BARKOD]"));
}

TEST(ReportTemplateXml, SetVariableKeepsOrderAndAppendsNewOnes)
{
    ReportTemplate t = ReportTemplate::parse(kLabel);
    // The name differs from the template's only in case, so the entry at index 1 gets the new
    // value and keeps its spelling CINSI. KDV matches nothing and lands at index 3, behind the
    // three from the template.
    t.setVariable(QStringLiteral("cinsi"), QStringLiteral("Un"));
    t.setVariable(QStringLiteral("KDV"), 8.0);
    ASSERT_EQ(t.variables.size(), 4u);
    EXPECT_EQ(t.variables[1].name, QStringLiteral("CINSI"));
    EXPECT_EQ(t.variables[1].value, QVariant(QStringLiteral("Un")));
    EXPECT_EQ(t.variables[3].name, QStringLiteral("KDV"));
}

// Parses, writes and parses again. Equal XML alone would not be enough: something that toXml drops
// is missing from both texts, and they still agree. Therefore the second template is also compared
// with the first one, field by field.
TEST(ReportTemplateXml, WrittenBackItReadsAsTheSameTemplate)
{
    const ReportTemplate first = ReportTemplate::parse(kLabel);
    const QByteArray xml = first.toXml();
    const ReportTemplate second = ReportTemplate::parse(xml);
    EXPECT_EQ(second.toXml(), xml);
    EXPECT_EQ(second.pageSizeMm(), QSizeF(60, 40));
    EXPECT_EQ(second.margins, first.margins);
    EXPECT_EQ(second.font, first.font);
    EXPECT_EQ(second.copies, 3);
    // The sizes are asserted, not just expected, because the loop below indexes the second list by
    // the length of the first. The same holds for bands and elements.
    ASSERT_EQ(second.variables.size(), first.variables.size());
    for (std::size_t i = 0; i < first.variables.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(second.variables[i].name, first.variables[i].name);
        EXPECT_EQ(second.variables[i].value, first.variables[i].value);
    }
    ASSERT_EQ(second.bands.size(), first.bands.size());
    for (std::size_t b = 0; b < first.bands.size(); ++b) {
        const ReportBand& x = first.bands[b];
        const ReportBand& y = second.bands[b];
        EXPECT_EQ(y.kind, x.kind);
        EXPECT_EQ(y.height, x.height);
        EXPECT_EQ(y.dataset, x.dataset);
        ASSERT_EQ(y.elements.size(), x.elements.size());
        for (std::size_t e = 0; e < x.elements.size(); ++e) {
            SCOPED_TRACE(testing::Message() << "band " << b << " element " << e);
            EXPECT_EQ(y.elements[e].kind, x.elements[e].kind);
            EXPECT_EQ(y.elements[e].box, x.elements[e].box);
            EXPECT_EQ(y.elements[e].line, x.elements[e].line);
            EXPECT_EQ(y.elements[e].text, x.elements[e].text);
            EXPECT_EQ(y.elements[e].barcodeType, x.elements[e].barcodeType);
            EXPECT_EQ(y.elements[e].font, x.elements[e].font);
            EXPECT_EQ(y.elements[e].align, x.elements[e].align);
            EXPECT_EQ(y.elements[e].wrap, x.elements[e].wrap);
            EXPECT_EQ(y.elements[e].penWidth, x.elements[e].penWidth);
        }
    }
    // A template built in code, without parsing, must also write XML that can be read, and must
    // come back with the same text.
    EXPECT_EQ(ReportTemplate::parse(ReportTemplate().toXml()).toXml(), ReportTemplate().toXml());
}

// Each row pairs a template with a piece of the expected message. The page sizes lack a height or
// have a zero width, and copies are refused both as zero and as a word. A and a count as the same
// variable set twice, in line with the lookup that ignores case.
TEST(ReportTemplateXml, RefusesBadPagesCopiesVariablesAndBarcodes)
{
    const std::vector<std::pair<const char*, const char*>> bad{
        {R"(<report page="60x"/>)", "sayfa boyutu"},
        {R"(<report page="0x40"/>)", "sayfa boyutu"},
        {R"(<report copies="0"/>)", "kopya sayısı"},
        {R"(<report copies="iki"/>)", "kopya sayısı"},
        {R"(<report><variable value="1"/></report>)", "adı"},
        {R"(<report><variable name="A"/><variable name="a"/></report>)", "iki kez"},
        {R"(<report><variable name="A" value="x" type="number"/></report>)", "sayı değil"},
        {R"(<report><band kind="title" height="5"><barcode type="PDF417">1</barcode></band></report>)", "EAN13"},
    };
    for (const auto& [xml, word] : bad) {
        SCOPED_TRACE(xml);
        try {
            ReportTemplate::parse(xml);
            // Reached only when parse returns normally. ADD_FAILURE does not end the test, so the
            // remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const ReportError& e) {
            // The word shows that the intended check refused the template, as a ReportError for
            // another reason would pass a bare throw test.
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(word))) << e.message().toStdString();
        }
    }
}
