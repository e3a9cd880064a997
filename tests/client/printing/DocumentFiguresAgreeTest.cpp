// A document's net ("Ara Toplam"), VAT and total read the same on the entry
// screen's totals panel, on the text page and in the PDF the real vlPrint
// program writes, and they add up to the kuruş. The documents are ones whose
// separately rounded net and VAT missed the rounded total by a kuruş.

#include "AmountAfter.h"
#include "PrintWorld.h"
#include "SavedAsEntered.h"
#include "VlPrintProcess.h"

#include "client/documents/DocumentTotals.h"
#include "client/printing/TDocumentToStringList.h"
#include "client/printing/TFaturaPrinter.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace vl::client {
namespace {

using test::amountAfter;

// The three amounts as text, exactly as shown: a comma between thousands and two decimals.
struct Figures {
    QString net;
    QString kdv;
    QString total;
};

double amountOf(const QString& text)
{
    return QString(text).remove(QLatin1Char(',')).toDouble();
}

// Each case goes from the entered lines to the totals panel, is saved with those totals, and is
// then printed twice from the saved record: once to a text page and once through vlPrint. All the
// outputs are compared with the same three strings.
TEST(DocumentFigures, ScreenTextPageAndPdfShowTheSameNetVatAndTotalThatAddUp)
{
    test::VlPrintProcess program(QStringLiteral(VLPRINT_PATH));
    const QString pdfDir = program.filePath(QStringLiteral("pdf"));
    ASSERT_TRUE(program.copyTemplate(QStringLiteral("Fatura.Fr3")));
    ASSERT_TRUE(program.writeSettings("[FATURA]\r\nSATISYAZICI=pdf:" + pdfDir.toUtf8() + "\r\n"));
    ASSERT_TRUE(program.start());

    test::PrintWorld world;
    world.addStock({1, 8, 10});
    // The labels stand in the layout text itself, and amountAfter() later looks for the same words
    // on the page. Layout 0 is the one the text printer selects through FDizayn below.
    world.layout(0,
                 {{0, "(16)"},
                  {1, "(40)"},
                  {2, "(10)"},
                  {32, "Ara Toplam:(1,11,14,2)"},
                  {33, "KDV:(1,12,14,2)"},
                  {34, "Genel Toplam:(1,13,14,2)"}});

    struct Line {
        int stock; // VAT 1, 8 and 10 % for stock 1, 2 and 3
        double fiyat;
    };
    // The expected net is the rounded total less the rounded VAT. In the first case 19.586 +
    // 18.988 = 38.574 and the VAT is 0.19586 + 1.51904 = 1.7149, so the total 40.2889 shows as
    // 40.29 and the net as 40.29 - 1.71 = 38.58. In the second 4,820.132 shows as 4,820.13, and
    // less 325.31 that leaves 4,494.82, a kuruş below the net rounded on its own.
    struct Case {
        const char* name;
        QList<Line> lines;
        Figures shown;
    };
    // Net and VAT rounded each on its own gave 38.57 + 1.71 beside 40.29,
    // and 4,494.83 + 325.31 beside 4,820.13.
    const Case cases[] = {
        {"net 38.574, VAT 1.7149", {{1, 19.586}, {2, 18.988}}, {"38.58", "1.71", "40.29"}},
        {"net 4,494.826, VAT 325.306", {{1, 1379.74}, {3, 3115.086}}, {"4,494.82", "325.31", "4,820.13"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<TFaturaSatirObject> lines;
        for (const Line& in : c.lines) {
            TFaturaSatirObject l;
            l.stokID = in.stock;
            l.BirimID = 100 + in.stock;
            l.Miktari = 1;
            l.Carpan = 1;
            l.OkumaSayisi = 1;
            l.Fiyati = l.OrgFiyat = in.fiyat;
            // Must follow the rates given to addStock() above, so that the entered line and the
            // stock card agree on the VAT.
            l.KDV = in.stock == 1 ? 1 : in.stock == 2 ? 8 : 10;
            lines.append(l);
        }
        TotalsInput input;
        input.kind = TFaturaType::ftSatis;
        const Totals screen = ToplamHesapla(lines, input, true);
        EXPECT_EQ((QStringList{screen.araToplam, screen.kdv, screen.genelToplam}),
                  (QStringList{c.shown.net, c.shown.kdv, c.shown.total}));
        // The tolerance only absorbs binary floating-point error; a difference of one kuruş, 0.01,
        // still fails.
        EXPECT_NEAR(amountOf(screen.araToplam) + amountOf(screen.kdv), amountOf(screen.genelToplam), 0.001);

        const int kartNo = vl::test::savedAsEntered(world.home.dm(), TFaturaType::ftSatis, lines, screen);
        // The stored total has to be the rounded one as well: the unrounded 40.2889 would be
        // 0.0011 away from 40.29 and fail.
        EXPECT_NEAR(
            world.home.number(QStringLiteral("SELECT TUTARI FROM TBLSATFATBASLIK WHERE KARTNO = %1").arg(kartNo)),
            amountOf(c.shown.total), 0.001);

        TFaturaPrinter text(world.home.dm());
        text.CreateData(TFaturaType::ftSatis, kartNo);
        TDocumentToStringList page;
        text.FDizayn = 0;
        text.FDocumentWriter = &page;
        text.Print();
        const QString pageText = page.FStringList.join(QLatin1Char('\n'));
        EXPECT_EQ((QStringList{amountAfter(pageText, QStringLiteral("Ara Toplam")),
                               amountAfter(pageText, QStringLiteral("KDV")),
                               amountAfter(pageText, QStringLiteral("Genel Toplam"))}),
                  (QStringList{c.shown.net, c.shown.kdv, c.shown.total}))
            << pageText.toStdString();

        // A second printer loads the same saved document, so nothing set on the text printer
        // carries over to the job sent to the server.
        TFaturaPrinter toServer(world.home.dm());
        toServer.CreateData(TFaturaType::ftSatis, kartNo);
        ASSERT_TRUE(toServer.printLocal(QStringLiteral("127.0.0.1"), program.port()));
        // Waiting for exactly one PDF works in each pass because the previous case's file was
        // removed at the end of its own pass.
        const QStringList pdfs = test::VlPrintProcess::waitForPdfs(pdfDir, 1);
        ASSERT_EQ(pdfs.size(), 1);
        const QString pdfPath = QDir(pdfDir).filePath(pdfs.first());
        const QString pdf = test::VlPrintProcess::pdfText(pdfPath);
        // The next document's PDF is then the only one.
        QFile::remove(pdfPath);
        EXPECT_EQ((QStringList{amountAfter(pdf, QStringLiteral("Ara Toplam")), amountAfter(pdf, QStringLiteral("KDV")),
                               amountAfter(pdf, QStringLiteral("Genel Toplam"))}),
                  (QStringList{c.shown.net, c.shown.kdv, c.shown.total}))
            << pdf.toStdString();
    }
}

} // namespace
} // namespace vl::client
