// The report templates: reading them, laying bands out on pages, filling in
// fields and formats, and drawing the PDF.

#include "GuiApplication.h"

#include "report/ReportError.h"
#include "report/ReportLayout.h"
#include "report/ReportPdfWriter.h"
#include "report/ReportTemplate.h"
#include "report/ReportValueFormat.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>

using namespace vl;

namespace {

// A4 less 10 mm margins leaves 190x277 mm, and the header and footer bands take 10 mm each, so 257
// mm remain for the other bands. In [[[NO]] the first two brackets give one literal bracket, [NO]
// is the field and the last bracket is literal, so row 1 prints [1].
const QByteArray kList = R"(<?xml version="1.0" encoding="UTF-8"?>
<report page="A4" margins="10,10,10,10" size="9">
  <band kind="pageHeader" height="10"><text x="0" y="0" w="100" h="10" bold="1">Liste: [BASLIK]</text></band>
  <band kind="title" height="20"><text x="0" y="0" w="190" h="20" size="16" align="center">[BASLIK]</text></band>
  <band kind="detail" dataset="satir" height="10">
    <text x="0" y="0" w="100" h="10">[satir.CINSI] [[[NO]]</text>
    <text x="100" y="0" w="90" h="10" align="right" valign="bottom">[MIKTAR:#,##0.00]</text>
    <line x1="0" y1="10" x2="190" y2="10" width="0.1"/>
  </band>
  <band kind="summary" height="15"><rect x="0" y="0" w="190" h="15"/><text x="0" y="0" w="190" h="15">Toplam: [TOPLAM:#,##0.00]</text></band>
  <band kind="pageFooter" height="10"><text x="0" y="0" w="190" h="10" align="right">Sayfa [PAGE] / [PAGES]</text></band>
</report>)";

// Row i gets the quantity i * 1.5, so row 1 prints 1.50. TOPLAM is a fixed number and not the sum
// of the rows; its digits are there to test grouping and rounding.
ReportData listData(int rows)
{
    ReportData d;
    d.setValue(QStringLiteral("BASLIK"), QStringLiteral("Sayım Listesi"));
    d.setValue(QStringLiteral("TOPLAM"), 1234567.891);
    for (int i = 1; i <= rows; ++i)
        d.addRow(QStringLiteral("satir"),
                 {{QStringLiteral("CINSI"), QStringLiteral("Ürün %1").arg(i)},
                  {QStringLiteral("MIKTAR"), i * 1.5},
                  {QStringLiteral("NO"), i}});
    return d;
}

// Lines and rectangles are left out, so positions in the result depend on the texts alone. The
// order of the page items is kept, as the tests look for the header first and the footer last.
std::vector<QString> texts(const ReportPage& page)
{
    std::vector<QString> out;
    for (const ReportPageItem& i : page.items)
        if (i.kind == ReportElement::Kind::Text)
            out.push_back(i.text);
    return out;
}

} // namespace

TEST(ReportTemplate, ReadsPagesBandsAndElements)
{
    const ReportTemplate t = ReportTemplate::parse(kList);
    EXPECT_EQ(t.pageSize.id(), QPageSize::A4);
    EXPECT_EQ(t.margins, QMarginsF(10, 10, 10, 10));
    ASSERT_EQ(t.bands.size(), 5u);
    // Bands keep the order of the template: page header 0, title 1, detail 2.
    EXPECT_EQ(t.bands.at(2).kind, ReportBand::Kind::Detail);
    EXPECT_EQ(t.bands.at(2).dataset, QStringLiteral("satir"));
    ASSERT_EQ(t.bands.at(2).elements.size(), 3u);
    const ReportElement& qty = t.bands.at(2).elements.at(1);
    EXPECT_EQ(qty.box, QRectF(100, 0, 90, 10));
    EXPECT_EQ(qty.align, Qt::AlignRight | Qt::AlignBottom);
    // This text has no size of its own and takes the 9 of the report, while the title below sets
    // 16.
    EXPECT_DOUBLE_EQ(qty.font.size, 9);
    EXPECT_EQ(t.bands.at(1).elements.at(0).font.size, 16);
    EXPECT_EQ(t.bands.at(2).elements.at(2).line, QLineF(0, 10, 190, 10));
    // Landscape turns the 148x210 mm of A5 into 210x148. The orientation stands before the page
    // here, so the result must not depend on the order of the attributes.
    EXPECT_EQ(ReportTemplate::parse(R"(<report orientation="landscape" page="A5"/>)").pageSizeMm().toSize(),
              QSize(210, 148));
}

TEST(ReportTemplate, RefusesWhatItDoesNotKnowNamingTheLine)
{
    const std::vector<std::pair<const char*, const char*>> bad{
        {"<rapor/>", "<report>"},
        {"<report>\n<band kind=\"kenar\" height=\"5\"/></report>", "satır 2"},
        {"<report><band kind=\"title\"/></report>", "yüksekli"},
        {"<report><band kind=\"title\" height=\"5\"><text x=\"bir\"/></band></report>", "sayı değil"},
        {"<report><band kind=\"title\" height=\"5\"><circle/></band></report>", "circle"},
        {"<report page=\"B9\"/>", "sayfa boyutu"},
        {"<report margins=\"1,2\"/>", "kenar boşlukları"},
        {"<report><band kind=\"title\" height=\"5\"><text>x</band></report>", "satır"},
    };
    for (const auto& [xml, word] : bad) {
        SCOPED_TRACE(xml);
        try {
            ReportTemplate::parse(xml);
            ADD_FAILURE() << "accepted";
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(word))) << e.message().toStdString();
        }
    }
    // A file that cannot be opened gives the same exception type as a bad template, so callers
    // need one handler.
    EXPECT_THROW(ReportTemplate::load(QStringLiteral("/nonexistent/siparis.xml")), ReportError);
}

TEST(ReportLayout, BandsFlowOntoNewPagesWithHeadersAndFooters)
{
    const ReportTemplate t = ReportTemplate::parse(kList);
    // Body from 20 mm (under the 10 mm header) to 277 mm (above the footer):
    // the title and 23 rows fill the first page, 7 rows and the summary the second.
    const auto pages = layoutReport(t, listData(30));
    ASSERT_EQ(pages.size(), 2u);
    const auto first = texts(pages.at(0));
    EXPECT_EQ(first.front(), QStringLiteral("Liste: Sayım Listesi"));
    EXPECT_EQ(first.at(1), QStringLiteral("Sayım Listesi"));
    EXPECT_EQ(first.at(2), QStringLiteral("Ürün 1 [1]"));
    EXPECT_EQ(first.at(3), QStringLiteral("1.50"));
    // The first page already shows the total of 2, which can be known only once the whole report
    // has been laid out.
    EXPECT_EQ(first.back(), QStringLiteral("Sayfa 1 / 2"));
    EXPECT_EQ(std::count_if(first.begin(), first.end(),
                            [](const QString& s) { return s.startsWith(QStringLiteral("Ürün")); }),
              23);

    const auto second = texts(pages.at(1));
    EXPECT_EQ(second.front(), QStringLiteral("Liste: Sayım Listesi"));
    // The page header is repeated on the second page but the title is not, so row 24 follows
    // directly.
    EXPECT_EQ(second.at(1), QStringLiteral("Ürün 24 [24]"));
    // The footer text is last on the page, which puts the summary second from the end.
    EXPECT_EQ(second.at(second.size() - 2), QStringLiteral("Toplam: 1,234,567.89"));
    EXPECT_EQ(second.back(), QStringLiteral("Sayfa 2 / 2"));

    // Positions: the first row under the title, the footer at the bottom.
    const ReportPageItem& row1 = pages.at(0).items.at(2);
    // Item 0 is the header, item 1 the title and item 2 the first text of row 1. Its top is 10
    // margin + 10 header + 20 title = 40, and its left edge is the margin, because element boxes
    // are relative to their band.
    EXPECT_EQ(row1.box, QRectF(10, 40, 100, 10));
    // The footer hangs from the bottom of the page: 297 - 10 margin - 10 height = 277.
    EXPECT_EQ(pages.at(0).items.back().box, QRectF(10, 277, 190, 10));
    // Without a title the rows start right under the header, at 10 + 10 = 20.
    EXPECT_EQ(pages.at(1).items.at(1).box.top(), 20);
}

TEST(ReportLayout, FieldsComeFromTheRowTheValuesAndThePageNumbers)
{
    ReportData d;
    d.setValue(QStringLiteral("Firma"), QStringLiteral("Acar"));
    d.setValue(QStringLiteral("TARIH"), QDateTime(QDate(2024, 3, 5), QTime(14, 7)));
    const ReportData::Row row{{QStringLiteral("FIRMA"), QStringLiteral("satırdaki")}};
    // [firma] finds Firma, so names ignore case here too. A date with a time and no picture prints
    // both, and a picture replaces that form.
    EXPECT_EQ(expandReportText(QStringLiteral("[firma] [TARIH] [TARIH:dd.MM.yyyy]"), ReportScope{d}),
              QStringLiteral("Acar 05.03.2024 14:07 05.03.2024"));
    // Both the row and the report values hold this name. The row wins for the plain field, and the
    // dataset prefix reaches the same row.
    EXPECT_EQ(expandReportText(QStringLiteral("[FIRMA]/[s.FIRMA]"), ReportScope{d, nullptr, QStringLiteral("s"), &row}),
              QStringLiteral("satırdaki/satırdaki"));
    // The doubled bracket gives one literal bracket, so PAGE after it is plain text, and closing
    // brackets outside a field stay as they are. The 3 and 4 are the page number and the page
    // count of the scope.
    EXPECT_EQ(expandReportText(QStringLiteral("[[PAGE]] [PAGE]/[PAGES]"), ReportScope{d, nullptr, {}, nullptr, 3, 4}),
              QStringLiteral("[PAGE]] 3/4"));
    // An unknown field and an unclosed bracket throw instead of printing a blank that nobody would
    // notice. The layout below must let the same error through.
    EXPECT_THROW(expandReportText(QStringLiteral("[YOK]"), ReportScope{d}), ReportError);
    EXPECT_THROW(expandReportText(QStringLiteral("[FIRMA"), ReportScope{d}), ReportError);
    EXPECT_THROW(
        layoutReport(
            ReportTemplate::parse(R"(<report><band kind="title" height="5"><text>[YOK]</text></band></report>)"), d),
        ReportError);
}

// The double nearest to 1.005 lies slightly below it, so rounding the binary value to two places
// would give 1.00. Rounding the shortest decimal text that reads back as the same double gives
// 1.01.
TEST(ReportValueFormat, NumbersRoundHalfAwayFromZeroOnTheirShortestForm)
{
    // Edge cases among these: 999.995 carries into a new thousands group, -0.004 rounds to zero
    // and loses its sign, # drops a zero digit that 0 would print, and an empty picture leaves the
    // number as it is.
    const std::vector<std::tuple<double, const char*, const char*>> cases{
        {1.005, "0.00", "1.01"},
        {16.665, "0.00", "16.67"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {999.995, "#,##0.00", "1,000.00"},
        {-0.004, "0.00", "0.00"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {1.5, "0.##", "1.5"},
        {1, "0.##", "1"},
        {0.5, "#.##", ".5"},
        {7, "000", "007"},
        {12.25, "", "12.25"},
        {1e21, "0", "1000000000000000000000"},
    };
    for (const auto& [value, picture, text] : cases)
        EXPECT_EQ(formatReportNumber(value, QString::fromLatin1(picture)), QString::fromLatin1(text))
            << value << " " << picture;
    // NaN has no digits to print and gives an empty text.
    EXPECT_TRUE(formatReportNumber(std::numeric_limits<double>::quiet_NaN(), QStringLiteral("0")).isEmpty());
}

TEST(ReportValueFormat, ValuesOfEachKind)
{
    // A null value prints as nothing even under a number picture, not as 0.00.
    EXPECT_EQ(formatReportValue(QVariant(), QStringLiteral("0.00")), QString());
    // Text that is no number passes through unchanged, while the numeric texts below are formatted
    // like numbers.
    EXPECT_EQ(formatReportValue(QStringLiteral("Işık"), QStringLiteral("0.00")), QStringLiteral("Işık"));
    EXPECT_EQ(formatReportValue(QStringLiteral("1.34985"), QStringLiteral("#,##0.00")), QStringLiteral("1.35"))
        << "an amount carried as text";
    EXPECT_EQ(formatReportValue(QStringLiteral("6027"), QStringLiteral("#,##0.00")), QStringLiteral("6,027.00"));
    EXPECT_EQ(formatReportValue(QStringLiteral("12.5"), QStringLiteral("dd.MM")), QStringLiteral("12.5"))
        << "only a number picture";
    EXPECT_EQ(formatReportValue(42, {}), QStringLiteral("42"));
    EXPECT_EQ(formatReportValue(4200, QStringLiteral("#,##0")), QStringLiteral("4,200"));
    EXPECT_EQ(formatReportValue(QDate(2024, 3, 5), {}), QStringLiteral("05.03.2024"));
    // A time of exactly midnight is taken as a plain date and left out.
    EXPECT_EQ(formatReportValue(QDateTime(QDate(2024, 3, 5), QTime(0, 0)), {}), QStringLiteral("05.03.2024"));
    EXPECT_EQ(formatReportValue(QDateTime(QDate(2024, 3, 5), QTime(9, 1)), QStringLiteral("HH:mm")),
              QStringLiteral("09:01"));
}

// GoogleTest runs the tests of a suite in the order they are declared unless told to shuffle, so
// this one stays ahead of the test that makes sure of an application.
TEST(ReportPdfWriter, NeedsTheGuiApplication)
{
    // The refusal can be seen only while no application exists, and another test in the same
    // process may have created one.
    if (QCoreApplication::instance())
        GTEST_SKIP() << "an application already exists in this run";
    EXPECT_THROW(ReportPdfWriter::render(ReportTemplate::parse(kList), listData(1)), ReportError);
}

TEST(ReportPdfWriter, DrawsOnePdfPagePerLaidOutPage)
{
    vl::test::ensureGuiApplication();
    // The same 30 rows that the layout test spreads over two pages.
    const QByteArray pdf = ReportPdfWriter::render(ReportTemplate::parse(kList), listData(30), QStringLiteral("Liste"));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    const QString text = QString::fromLatin1(pdf);
    // The lookahead keeps the page tree node, /Type /Pages, out of the count. Latin-1 maps each
    // byte to one character, so binary streams in the PDF do not disturb the search.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))), 2);
}
