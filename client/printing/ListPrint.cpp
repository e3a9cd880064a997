/*
 * Runs one list print from query to printer: the rows become text lines, which go to a file and
 * then to the writer. A query or conversion error ends the print before file or printer is
 * touched, while a file that cannot be written is reported and the printing goes on.
 */
#include "client/printing/ListPrint.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/texts/ConvertError.h"
#include "client/printing/PrintFiles.h"
#include "client/printing/TDocumentToBlueTooth.h"
#include "client/printing/TGenelRaporPrinter.h"

#include <QDir>

namespace vl::client {

ListPrint::ListPrint(TvlDM& dm, BluetoothManager& bluetooth, QString linesFolder)
    : m_dm(dm)
    , m_bluetooth(bluetooth)
    , m_linesFolder(std::move(linesFolder))
{
}

QStringList ListPrint::print(const Job& job, const QString& device, bool secure)
{
    QStringList lines;
    try {
        TGenelRaporPrinter printer(m_dm);
        printer.FDizayn = job.dizayn;
        printer.FRaporAdi = job.title;
        printer.CreateData(job.sql);
        printer.Print();
        printer.CreateStrings(lines);
    } catch (const ConvertError& e) {
        m_dm.messages().showMessageBox(QStringLiteral("Hata"), e.message());
        return {};
    } catch (const DbError& e) {
        // Only an error not yet reported gets a box here, so the user is not shown the same one
        // twice.
        if (!e.reported())
            m_dm.messages().showMessageBox(QStringLiteral("Hata"), e.message());
        return {};
    }
    writePrintFile(QDir(m_linesFolder).filePath(QString::fromLatin1(kLinesFileName)), linesFileText(lines),
                   m_dm.messages());
    TDocumentToBlueTooth writer(m_bluetooth, m_dm.messages());
    writer.FSecure = secure;
    // Without a match FDevice keeps its default and Write still runs; of two printers with the
    // same name the first listed wins.
    for (const BluetoothDevice& d : m_bluetooth.pairedDevices()) {
        if (d.name == device) {
            writer.FDevice = d;
            break;
        }
    }
    writer.FLineCount = int(lines.size());
    writer.Write(lines, 1);
    return lines;
}

} // namespace vl::client
