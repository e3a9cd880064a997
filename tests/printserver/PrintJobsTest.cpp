// Jobs through the real templates: labels and their copies, templates
// without variables, missing templates, barcodes a scanner reads back, and
// the PDFs of the pdf: printer.

#include "GuiApplication.h"
#include "PrintBlocksForTests.h"
#include "PrintServerFixture.h"

#include "report/ReportPainter.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>
#include <limits>

using namespace vl;
using namespace vl::test;

namespace {

// Runs whole print jobs through the handler and checks what reaches the printer output, the log or
// the PDF folder. A test writes its templates and settings into the fixture's folder, starts the
// fixture, hands record blocks straight to the handler, and then reads the recorded reports with
// their printer names. The handler's result matters as well: true lets the connection go on, false
// ends it. The text helpers look at laid-out pages, so they see a template's fields after they
// have been filled in.
class PrintJobs : public ::testing::Test {
protected:
    PrintServerFixture fixture;

    // The GUI application must exist before any text is laid out or painted, because Qt's fonts
    // depend on it. The three templates are only a starting point: a test may overwrite or remove
    // them.
    void SetUp() override
    {
        ensureGuiApplication();
        fixture.writeFile(QStringLiteral("Etiket.Fr3"),
                          PrintServerFixture::sampleTemplate(QStringLiteral("Etiket.Fr3")));
        fixture.writeFile(QStringLiteral("Fatura.Fr3"),
                          PrintServerFixture::sampleTemplate(QStringLiteral("Fatura.Fr3")));
        fixture.writeFile(QStringLiteral("DepoHareket.Fr3"),
                          PrintServerFixture::sampleTemplate(QStringLiteral("DepoHareket.Fr3")));
    }

    // Call this after fixture.start(), as the tests here do.
    print::PrintJobHandler& handler() { return fixture.server().handler(); }

    std::vector<QString> texts(const print::PreparedReport& r, std::size_t page = 0)
    {
        std::vector<QString> out;
        for (const ReportPageItem& i : r.pages.at(page).items)
            if (i.kind == ReportElement::Kind::Text)
                out.push_back(i.text);
        return out;
    }

    // Compares with the whole text of an element, not a part of it: "10.80" would not find "10.80
    // TL".
    bool hasText(const print::PreparedReport& r, const QString& text)
    {
        for (std::size_t p = 0; p < r.pages.size(); ++p)
            for (const QString& t : texts(r, p))
                if (t == text)
                    return true;
        return false;
    }
};

// Gives -1 for a file that cannot be opened, so that it differs from a PDF in which no page was
// found.
int pdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // Counts the page objects in the raw bytes. The lookahead leaves out /Pages, the node that
    // holds the page tree, which would otherwise add to the count. Latin-1 maps each byte to one
    // character, so binary data cannot upset the decoding.
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

// Sorted by name, so callers can rely on the position of a file in the list.
QStringList pdfsIn(const QString& dir)
{
    QStringList out;
    for (const QString& name : QDir(dir).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
        out.append(dir + QLatin1Char('/') + name);
    return out;
}

} // namespace

TEST_F(PrintJobs, LabelCopiesComeFromTheDeviceOrTheTemplate)
{
    QByteArray tpl = PrintServerFixture::sampleTemplate(QStringLiteral("Etiket.Fr3"));
    // Gives the template a copy count of its own, so that a count taken from it can be told from a
    // plain default of one.
    tpl.replace("size=\"8\">", "size=\"8\" copies=\"2\">");
    fixture.writeFile(QStringLiteral("Etiket.Fr3"), tpl);
    fixture.writeSettings("[ETIKET]\r\nYAZICI=Etiketci\r\n");
    fixture.start();

    const QString code = QStringLiteral("8691234567890");
    // The last three arguments of each label are price, VAT rate and copies.
    ASSERT_TRUE(handler().HandleEtiket(
        etiketBlock({etiket(QStringLiteral("S-1"), code, 10, 8, 0), etiket(QStringLiteral("S-2"), code, 20, 18, 3),
                     etiket(QStringLiteral("S-3"), code, 30, 0, -1)}),
        QStringLiteral("test")));
    const auto printed = fixture.output().printed();
    ASSERT_EQ(printed.size(), 3u) << "every label is a job of its own";
    struct Expected {
        int copies;
        const char* stokKodu;
        const char* price;
    };
    // A count of 0 or -1 falls back to the template's 2, while 3 from the device wins. Prices are
    // shown with VAT: 10 at 8% is 10.80 and 20 at 18% is 23.60.
    const Expected expected[] = {{2, "S-1", "10.80 TL"}, {3, "S-2", "23.60 TL"}, {2, "S-3", "30.00 TL"}};
    for (std::size_t i = 0; i < printed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(printed[i].printer, QStringLiteral("Etiketci"));
        EXPECT_EQ(printed[i].report.copies, expected[i].copies);
        EXPECT_TRUE(hasText(printed[i].report, QLatin1String(expected[i].stokKodu)));
        EXPECT_TRUE(hasText(printed[i].report, QLatin1String(expected[i].price)));
        EXPECT_TRUE(hasText(printed[i].report, QStringLiteral("Çay 500 g")));
    }
}

TEST_F(PrintJobs, ALabelTemplateWithoutStokKoduPrintsUnchanged)
{
    // The template declares FIYATI but no STOKKODU. The label sent below costs 99, yet the text
    // keeps the template's own 1.00, which shows that none of the label's values were set.
    fixture.writeFile(QStringLiteral("Sabit.Fr3"), R"(<report page="60x40">
      <variable name="FIYATI" value="1" type="number"/>
      <band kind="title" height="10"><text x="0" y="0" w="50" h="10">Sabit [FIYATI:0.00]</text></band></report>)");
    fixture.writeSettings("[ETIKET]\r\nDOSYAADI=Sabit\r\n");
    fixture.start();
    ASSERT_TRUE(handler().HandleEtiket(etiketBlock({etiket(QStringLiteral("S-1"), QStringLiteral("1"), 99, 8, 1)}),
                                       QStringLiteral("test")));
    const auto printed = fixture.output().printed();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(texts(printed[0].report), std::vector<QString>{QStringLiteral("Sabit 1.00")});
    EXPECT_EQ(printed[0].printer, QStringLiteral("Ofis")) << "no printer key: the default printer";
}

TEST_F(PrintJobs, ALabelsBarcodeReadsBackWithAScanner)
{
    fixture.writeSettings("[ETIKET]\r\nYAZICI=Etiketci\r\n");
    fixture.start();
    // The last digit is a valid EAN-13 check digit: 37 + 3 x 31 = 130, a multiple of ten, hence 0.
    // Keep it valid if the number changes.
    const QString code = QStringLiteral("8691234567890");
    ASSERT_TRUE(handler().HandleEtiket(etiketBlock({etiket(QStringLiteral("S-1"), code, 12.5f, 8, 1)}),
                                       QStringLiteral("test")));
    const auto printed = fixture.output().printed();
    ASSERT_EQ(printed.size(), 1u);
    const print::PreparedReport& r = printed[0].report;
    constexpr double kPixelsPerMm = 12;
    const QSizeF mm = r.report.pageSizeMm();
    QImage image(QSize(int(mm.width() * kPixelsPerMm), int(mm.height() * kPixelsPerMm)), QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image's bytes are read.
        QPainter painter(&image);
        paintReportPage(painter, r.pages.at(0), kPixelsPerMm);
    }
    // The view only points into the image, so the image must outlive it. The row stride is passed
    // because QImage pads each row to a multiple of four bytes.
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                int(image.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, ZXing::DecodeHints().setTryHarder(true));
    ASSERT_TRUE(result.isValid());
    EXPECT_EQ(QString::fromStdWString(result.text()), code);
}

TEST_F(PrintJobs, AMissingTemplateIsDroppedAndLogged)
{
    fixture.writeSettings("[FATURA]\r\nALISDIZAYN=YokBoyle\r\n");
    fixture.start();
    // Removed after the start, so the template is missing at the moment the job needs it; YokBoyle
    // never had a file.
    QDir(fixture.dir()).remove(QStringLiteral("Fatura.Fr3"));
    struct Case {
        print::PrintCommandId command;
        const char* template_;
    };
    const Case cases[] = {{print::PrintCommandId::PrintFatura, "Fatura.Fr3"},
                          {print::PrintCommandId::PrintAlisFatura, "YokBoyle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.template_);
        // A missing template loses the job but not the connection, hence true. The log quotes the
        // default name with its extension and a configured name as it stands in the settings.
        EXPECT_TRUE(handler().HandleFatura(print::printCommand(c.command), faturaBlock(1), QStringLiteral("test")));
        EXPECT_TRUE(
            fixture.logContains(QStringLiteral("dropped, the template \"%1\"").arg(QLatin1String(c.template_))));
    }
    EXPECT_TRUE(fixture.output().printed().empty());
}

TEST_F(PrintJobs, ADocumentWhoseAmountsAreNoWholeKurusIsDroppedAndLogged)
{
    fixture.start();
    struct Case {
        const char* name;
        float records::TSFatura::*field;
        float amount;
    };
    const Case cases[] = {
        {"KDVT NaN", &records::TSFatura::KDVT, std::nanf("")},
        {"Tutari -inf", &records::TSFatura::Tutari, -INFINITY},
        {"OTVT 1e30", &records::TSFatura::OTVT, 1e30f},
        {"Tutari the largest Single", &records::TSFatura::Tutari, std::numeric_limits<float>::max()},
    };
    // The log grows over all the cases, so each one compares the count before and after its job;
    // that also proves one line per refusal.
    const auto drops = [&] {
        return fixture.logLines().filter(QStringLiteral("dropped, the document's amounts cannot be printed")).size();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records::FaturaPrintStream doc = records::FaturaPrintStream::read(faturaBlock(1));
        // Starts from a valid document and replaces one amount through the member pointer, so
        // nothing else can be the cause of the refusal.
        doc.fatura.*c.field = c.amount;
        const qsizetype before = drops();
        EXPECT_FALSE(handler().HandleFatura(print::printCommand(print::PrintCommandId::PrintFatura), doc.toBytes(),
                                            QStringLiteral("test")));
        EXPECT_EQ(drops(), before + 1);
    }
    EXPECT_TRUE(fixture.output().printed().empty());
}

TEST_F(PrintJobs, DocumentsFillTheirTemplate)
{
    fixture.writeSettings("[FATURA]\r\nSATISIADEYAZICI=Iade\r\n");
    fixture.start();
    ASSERT_TRUE(handler().HandleFatura(print::printCommand(print::PrintCommandId::PrintSatisIade), faturaBlock(2),
                                       QStringLiteral("test")));
    const auto printed = fixture.output().printed();
    ASSERT_EQ(printed.size(), 1u);
    const print::PreparedReport& r = printed[0].report;
    EXPECT_EQ(printed[0].printer, QStringLiteral("Iade"));
    // The last text joins the template's own wording to the amount in words: 70.80 reads as
    // seventy lira and eighty kuruş.
    for (const char* text : {"Çınar Gıda Ltd. Şti.", "A-000017", "15.03.2023", "12:00", "Ürün 1", "Ürün 2", "30.00",
                             "70.80", "Yalnız: Yetmiş TL Seksen KR"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(hasText(r, QString::fromUtf8(text)));
    }
}

TEST_F(PrintJobs, ThePdfPrinterWritesOneFilePerJobWithItsPages)
{
    const QString pdfDir = fixture.dir() + QStringLiteral("pdf");
    // The prefix is written in both cases on purpose: pdf: and PDF: must choose the same printer.
    fixture.writeSettings("[FATURA]\r\nSATISYAZICI=pdf:" + pdfDir.toUtf8()
                          + "\r\n[ETIKET]\r\nYAZICI=PDF:" + pdfDir.toUtf8() + "\r\n");
    fixture.start();
    ASSERT_TRUE(handler().HandleFatura(print::printCommand(print::PrintCommandId::PrintFatura), faturaBlock(60),
                                       QStringLiteral("test")));
    ASSERT_TRUE(
        handler().HandleEtiket(etiketBlock({etiket(QStringLiteral("S-1"), QStringLiteral("8691234567890"), 1, 8, 3)}),
                               QStringLiteral("test")));
    const QStringList pdfs = pdfsIn(pdfDir);
    ASSERT_EQ(pdfs.size(), 2);
    // The index relies on file names that sort in the order of the jobs: the invoice was sent
    // first.
    EXPECT_EQ(pdfPages(pdfs[0]), 2) << "60 lines take two A4 pages";
    // Copies become pages of one file, not files of their own.
    EXPECT_EQ(pdfPages(pdfs[1]), 3) << "three copies of a one-page label";
    // Hidden files are listed too, and the filter matches pdf anywhere in the name, so a leftover
    // with a leading dot or a further extension would raise the count.
    EXPECT_TRUE(QDir(pdfDir).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("pdf")).size() == 2)
        << "no temporary file is left";
}

TEST_F(PrintJobs, MovementsAndBrokenTemplates)
{
    // The text refers to YOK, which the template never declares, so the file is found but filling
    // it in fails.
    fixture.writeFile(QStringLiteral("Bozuk.Fr3"),
                      "<report><band kind=\"title\" height=\"5\"><text>[YOK]</text></band></report>");
    fixture.writeSettings("[DEPOHAREKET]\r\nYAZICI=Depo\r\n[FATURA]\r\nALISIRSALIYEDIZAYN=Bozuk\r\n");
    fixture.start();
    print::PrintJobReader::Job job;
    job.command = &print::printCommand(print::PrintCommandId::PrintDepoHareket);
    job.girisDepo = QStringLiteral("Araç 34");
    job.cikisDepo = QStringLiteral("Merkez");
    job.personel = QStringLiteral("Şükrü");
    job.block = QByteArray(420 * 2, '\0');
    // This goes through handle(), which picks the kind of job from job.command, while the other
    // tests call the method for their kind directly.
    EXPECT_TRUE(handler().handle(job, QStringLiteral("test")));
    EXPECT_FALSE(handler().HandleFatura(print::printCommand(print::PrintCommandId::PrintAlisIrsaliye), faturaBlock(1),
                                        QStringLiteral("test")))
        << "a template that fails ends the connection";
    // A hundred bytes are too short for an invoice, so reading the records fails before any
    // template is used; the last log check below belongs to this job.
    EXPECT_FALSE(handler().HandleFatura(print::printCommand(print::PrintCommandId::PrintFatura), QByteArray(100, 'x'),
                                        QStringLiteral("test")));
    const auto printed = fixture.output().printed();
    // Only the movement was printed; neither failed invoice left a report behind.
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].printer, QStringLiteral("Depo"));
    EXPECT_TRUE(hasText(printed[0].report, QStringLiteral("Araç 34")));
    EXPECT_TRUE(fixture.logContains(QStringLiteral("the template failed")));
    EXPECT_TRUE(fixture.logContains(QStringLiteral("lies outside a stream")));
}
