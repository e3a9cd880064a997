// A document saved by the client's own code, printed through the print
// dialog's print-server action to the real vlPrint program, which writes it
// into a PDF; the PDF's text is read back with pdftotext.

#include "PrintWorld.h"
#include "RecordingBluetooth.h"
#include "VlPrintProcess.h"

#include "client/core/db/TvlDM.h"
#include "client/printing/BluetoothPrinterLogic.h"

#include <QDir>

#include <gtest/gtest.h>

namespace vl::client {
namespace {

TEST(DialogToVlPrint, ASavedDocumentSentThroughTheDialogComesOutAsAPdfWithItsText)
{
    test::VlPrintProcess program(QStringLiteral(VLPRINT_PATH));
    const QString pdfDir = program.filePath(QStringLiteral("pdf"));
    ASSERT_TRUE(program.copyTemplate(QStringLiteral("Fatura.Fr3")));
    ASSERT_TRUE(program.writeSettings("[FATURA]\r\nSATISYAZICI=pdf:" + pdfDir.toUtf8() + "\r\n"));
    ASSERT_TRUE(program.start());

    test::PrintWorld world;
    world.addStock({18, 8});
    const int kartNo = world.saveFatura(TFaturaType::ftSatis, 2);
    world.home.dm().updateActiveUser([](TActiveUser& u) { u.FLocalPrinter = true; });
    test::RecordingBluetooth bluetooth;
    BluetoothPrinterLogic logic(world.home.dm(), bluetooth,
                                {TPrintType::ptFatura, kartNo, TFaturaType::ftSatis, program.port()});
    logic.show();
    ASSERT_TRUE(logic.printServerVisible());
    BluetoothPrinterLogic::Choice choice;
    choice.printServerIp = QStringLiteral("127.0.0.1");
    EXPECT_FALSE(logic.print(choice));
    EXPECT_TRUE(bluetooth.events.isEmpty());

    const QStringList pdfs = test::VlPrintProcess::waitForPdfs(pdfDir, 1);
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE(pdfs.first().endsWith(QStringLiteral("-PRINTFATURA.pdf")));
    const QString text = test::VlPrintProcess::pdfText(QDir(pdfDir).filePath(pdfs.first()));
    for (const char* expected : {"FATURA", "Çınar Gıda Ltd.", "Çınar Gıda (C-010)", "Moda Cad. 1", "02.05.2024", "S001",
                                 "Ürün 1", "S002", "Ürün 2", "Ali Veli"}) {
        SCOPED_TRACE(expected);
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << text.toStdString();
    }
    // The one word the salesperson gets: the job went to the print server.
    EXPECT_EQ(world.home.sink().messages(), QStringList{QString::fromUtf8(BluetoothPrinterLogic::kSentText)});
}

} // namespace
} // namespace vl::client
