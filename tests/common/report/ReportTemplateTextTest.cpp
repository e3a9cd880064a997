// Report variables set in a template's own text: only the values that read
// differently change, missing ones are added beside the others, and
// everything the program does not model stays byte for byte.

#include "report/ReportTemplateText.h"
#include "report/ReportError.h"

#include <gtest/gtest.h>

using namespace vl;

namespace {

// One string and one double, so both written forms occur: a number also gets type="number", a
// string gets no type. Variables a template lacks are expected in this order, CINSI before KDV.
const std::vector<ReportVariable> kSamples = {
    {QStringLiteral("CINSI"), QStringLiteral("CİNSİ")},
    {QStringLiteral("KDV"), 8.0},
};

} // namespace

// Each case compares the result byte for byte and then parses it, because a text can differ in
// bytes and still read correctly, or look right and no longer parse.
TEST(ReportTemplateText, SetsOnlyTheVariablesThatReadDifferentlyAndKeepsTheRest)
{
    const struct {
        const char* name;
        QByteArray before;
        QByteArray after; // empty: the same bytes
    } cases[] = {
        {"values that read the same, however written",
         "\xEF\xBB\xBF<!-- etiket -->\r\n<report page=\"60x40\" renk=\"mavi\">\r\n"
         "\t<variable name=\"cinsi\" value=\"CİNSİ\" not=\"x\"/>\r\n\t<variable name=\"KDV\" value=\"8.0\" "
         "type=\"number\"/>\r\n"
         "</report>\r\n",
         {}},
        {"a changed value in place, its quotes kept",
         "<report>\n  <variable name='KDV' value='18' type='number'/>\n  <variable name=\"CINSI\" "
         "value=\"x\"></variable>\n</report>",
         "<report>\n  <variable name='KDV' value='8' type='number'/>\n  <variable name=\"CINSI\" "
         "value=\"CİNSİ\"></variable>\n</report>"},
        {"a text becoming a number gets its type",
         "<report>\r\n <variable name=\"KDV\" value=\"18\"/>\r\n <variable name=\"CINSI\" value=\"CİNSİ\" "
         "type=\"text\"/>\r\n</report>",
         "<report>\r\n <variable name=\"KDV\" value=\"8\" type=\"number\"/>\r\n <variable name=\"CINSI\" "
         "value=\"CİNSİ\" type=\"text\"/>\r\n</report>"},
        {"missing ones after the last variable, indented as it is",
         "<report>\r\n    <variable name=\"A\" value=\"1\"/>\r\n    <band kind=\"title\" height=\"5\"/>\r\n</report>",
         "<report>\r\n    <variable name=\"A\" value=\"1\"/>\r\n    <variable name=\"CINSI\" value=\"CİNSİ\"/>\r\n"
         "    <variable name=\"KDV\" value=\"8\" type=\"number\"/>\r\n    <band kind=\"title\" "
         "height=\"5\"/>\r\n</report>"},
        {"missing ones first in a report without variables", "<report page=\"A5\"><!-- boş --></report>",
         "<report page=\"A5\">\n  <variable name=\"CINSI\" value=\"CİNSİ\"/>\n  <variable name=\"KDV\" value=\"8\" "
         "type=\"number\"/><!-- boş --></report>"},
        {"an empty report tag opened", "<report page=\"A5\"/>\n",
         "<report page=\"A5\">\n  <variable name=\"CINSI\" value=\"CİNSİ\"/>\n  <variable name=\"KDV\" value=\"8\" "
         "type=\"number\"/>\n</report>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray after = ReportTemplateText::setVariables(c.before, kSamples);
        // An empty after stands for before. In the first case the name is written cinsi and the
        // number 8.0, yet both read the same as the samples, so the byte order mark, the CRLF line
        // ends, the tabs and the unknown attributes must come back untouched.
        EXPECT_EQ(after, c.after.isEmpty() ? c.before : c.after);
        const ReportTemplate t = ReportTemplate::parse(after);
        EXPECT_EQ(t.variable(QStringLiteral("CINSI"))->value, QVariant(QStringLiteral("CİNSİ")));
        // The text holds 8, which has to read back as the number 8.0. In the third case that works
        // only because the type was added beside the value.
        EXPECT_EQ(t.variable(QStringLiteral("KDV"))->value, QVariant(8.0));
    }
}

TEST(ReportTemplateText, ValuesAreEscapedAndBrokenTemplatesRefused)
{
    // The value holds the characters that XML treats specially. The tab matters too: an XML reader
    // turns a raw tab in an attribute into a space, so it survives only when written as a
    // character reference.
    const QByteArray after =
        ReportTemplateText::setVariables("<report><variable name=\"CINSI\" value=\"x\"/></report>",
                                         {{QStringLiteral("CINSI"), QStringLiteral("Çay & \"Şeker\" <1>\tkg'")}});
    EXPECT_EQ(ReportTemplate::parse(after).variable(QStringLiteral("CINSI"))->value,
              QVariant(QStringLiteral("Çay & \"Şeker\" <1>\tkg'")));
    // A foreign root element and a report that is not closed both throw, so a caller gets no
    // half-edited text back.
    EXPECT_THROW(ReportTemplateText::setVariables("<rapor/>", kSamples), ReportError);
    EXPECT_THROW(ReportTemplateText::setVariables("<report>", kSamples), ReportError);
}
