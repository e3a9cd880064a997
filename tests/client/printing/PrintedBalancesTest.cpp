// A document with ÖTV moves its customer's balance by its stored total, ÖTV
// included. The balances the device's text page prints ("Eski Bakiye",
// "Son Bakiye", "Önceki Net Bakiye") are the balance before and after it,
// and so are the balance and the total the real vlPrint program is given.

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

// A template that prints what vlPrint is given of the balance and the total.
constexpr char kBalanceTemplate[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<report page="A4" margins="10,10,10,10" font="DejaVu Sans" size="9">
  <band kind="summary" height="20">
    <text x="0" y="0" w="150" h="6">Bakiye [Cari Kart.BAKIYE:#,##0.00]</text>
    <text x="0" y="7" w="150" h="6">Genel Toplam [Fatura Başlık.TUTARI:#,##0.00]</text>
  </band>
</report>
)";

TEST(PrintedBalances, ADocumentWithOtvMovesTheBalanceByItsStoredTotal)
{
    test::VlPrintProcess program(QStringLiteral(VLPRINT_PATH));
    const QString pdfDir = program.filePath(QStringLiteral("pdf"));
    QFile balanceTemplate(program.filePath(QStringLiteral("Fatura.Fr3")));
    ASSERT_TRUE(balanceTemplate.open(QIODevice::WriteOnly));
    balanceTemplate.write(kBalanceTemplate);
    balanceTemplate.close();
    ASSERT_TRUE(program.writeSettings("[FATURA]\r\nSATISYAZICI=pdf:" + pdfDir.toUtf8() + "\r\n"));
    ASSERT_TRUE(program.start());

    test::PrintWorld world;
    world.addStock({18});
    world.home.insert(QStringLiteral("TBLCARIGIRIS"),
                      {{"KARTNO", 1}, {"CARIID", 10}, {"TUTARI", 25}, {"TARIH", "2024-05-01"}});
    // The invoice's layout and the order's.
    for (const int layout : {0, 3})
        world.layout(layout,
                     {{0, "(8)"},
                      {1, "(40)"},
                      {2, "(2)"},
                      {34, "Genel Toplam:(1,1,14,2)"},
                      {36, "Eski Bakiye:(1,2,14,2)"},
                      {37, "Son Bakiye:(1,3,14,2)"},
                      {221, "Onceki Net Bakiye:(1,4,14,2)"}});

    struct Case {
        TFaturaType kind;
        int layout;
        // The balance vlPrint is given: after a sale, before an order.
        const char* bakiye;
        const char* oncekiNet;
    };
    // A line of 200.00 with 25 % ÖTV (50.00) and 18 % VAT on both (45.00):
    // a total of 295.00 on a balance of 500.00. The last collection was
    // 25.00.
    const Case cases[] = {
        {TFaturaType::ftSatis, 0, "795.00", "525.00"},
        {TFaturaType::ftAlinanSiparis, 3, "500.00", "500.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        world.setCustomerBalance(500);
        TFaturaSatirObject l;
        l.stokID = 1;
        l.BirimID = 101;
        l.Miktari = 1;
        l.Carpan = 1;
        l.OkumaSayisi = 1;
        l.Fiyati = l.OrgFiyat = 200;
        l.KDV = 18;
        l.OTV = 25;
        QList<TFaturaSatirObject> lines{l};
        TotalsInput input;
        input.kind = c.kind;
        const Totals screen = ToplamHesapla(lines, input, true);
        ASSERT_EQ(screen.genelToplam, QStringLiteral("295.00"));
        const int kartNo = vl::test::savedAsEntered(world.home.dm(), c.kind, lines, screen);

        TFaturaPrinter text(world.home.dm());
        text.CreateData(c.kind, kartNo);
        TDocumentToStringList page;
        text.FDizayn = c.layout;
        text.FDocumentWriter = &page;
        text.Print();
        const QString pageText = page.FStringList.join(QLatin1Char('\n'));
        EXPECT_EQ((QStringList{amountAfter(pageText, QStringLiteral("Genel Toplam")),
                               amountAfter(pageText, QStringLiteral("Eski Bakiye")),
                               amountAfter(pageText, QStringLiteral("Son Bakiye")),
                               amountAfter(pageText, QStringLiteral("Onceki Net Bakiye"))}),
                  (QStringList{"295.00", "500.00", "795.00", c.oncekiNet}))
            << pageText.toStdString();

        TFaturaPrinter toServer(world.home.dm());
        toServer.CreateData(c.kind, kartNo);
        ASSERT_TRUE(toServer.printLocal(QStringLiteral("127.0.0.1"), program.port()));
        const QStringList pdfs = test::VlPrintProcess::waitForPdfs(pdfDir, 1);
        ASSERT_EQ(pdfs.size(), 1);
        const QString pdfPath = QDir(pdfDir).filePath(pdfs.first());
        const QString pdf = test::VlPrintProcess::pdfText(pdfPath);
        // The next document's PDF is then the only one.
        QFile::remove(pdfPath);
        EXPECT_EQ(
            (QStringList{amountAfter(pdf, QStringLiteral("Bakiye")), amountAfter(pdf, QStringLiteral("Genel Toplam"))}),
            (QStringList{c.bakiye, "295.00"}))
            << pdf.toStdString();
    }
}

} // namespace
} // namespace vl::client
