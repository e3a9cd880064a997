// The real vlPrint program, headless in a temporary program folder, printing
// a document and a label into PDFs for the device's own client, and
// stopping on SIGTERM.

#include "PrintBlocksForTests.h"
#include "VlPrintProcess.h"

#include "printjob/PrintJobClient.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace vl;
using namespace vl::test;

TEST(VlPrintProgram, PrintsDocumentsAndLabelsIntoPdfsAndStopsOnSigterm)
{
    VlPrintProcess program(QStringLiteral(VLPRINT_PATH));
    const QString pdfDir = program.filePath(QStringLiteral("pdf"));
    ASSERT_TRUE(program.copyTemplate(QStringLiteral("Fatura.Fr3")));
    ASSERT_TRUE(program.copyTemplate(QStringLiteral("Etiket.Fr3")));
    ASSERT_TRUE(program.writeSettings("[FATURA]\r\nSATISYAZICI=pdf:" + pdfDir.toUtf8()
                                      + "\r\n[ETIKET]\r\nYAZICI=pdf:" + pdfDir.toUtf8() + "\r\n"));
    ASSERT_TRUE(program.start());
    const quint16 port = program.port();

    print::PrintJobClient client(QStringLiteral("127.0.0.1"), port);
    EXPECT_EQ(client.send(print::PrintCommandId::PrintFatura, faturaBlock(3)), 3008 + 3 * 568);
    EXPECT_EQ(client.send(print::PrintCommandId::PrintEtiket,
                          etiketBlock({etiket(QStringLiteral("S-1"), QStringLiteral("8691234567890"), 12.5f, 8, 1)})),
              2084);
    const QStringList pdfs = VlPrintProcess::waitForPdfs(pdfDir, 2);
    ASSERT_EQ(pdfs.size(), 2);
    // Both may carry the same time stamp, so their names need not sort in the order they were sent.
    EXPECT_EQ(pdfs.filter(QStringLiteral("-PRINTFATURA.pdf")).size(), 1);
    EXPECT_EQ(pdfs.filter(QStringLiteral("-PRINTETIKET.pdf")).size(), 1);

    ASSERT_TRUE(program.stop());
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 0);
    QFile log(program.filePath(QStringLiteral("vlPrint.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(lines.contains(QStringLiteral("Print server started on port %1").arg(port)));
    EXPECT_TRUE(lines.contains(QStringLiteral("Print server stopped")));
}
