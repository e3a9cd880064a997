/*
 * Sends a laid-out report to the named printer as one job, painting its pages in order and
 * throwing PrintOutputError when the printer is unknown, refuses the job or reports an error.
 */
#include "PrinterOutput.h"

#include "report/ReportPainter.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace vl::print {

QString PrinterOutput::defaultPrinterName() const
{
    return QPrinterInfo::defaultPrinterName();
}

QStringList PrinterOutput::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString PrinterOutput::print(const PreparedReport& report, const QString& printer)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (info.isNull())
        throw PrintOutputError(QStringLiteral("the printer \"%1\" is not installed").arg(printer));
    QPrinter device(info, QPrinter::HighResolution);
    device.setFullPage(true);
    device.setPageLayout(QPageLayout(report.report.pageSize, report.report.orientation, QMarginsF()));
    // A count of zero or less still prints one copy.
    device.setCopyCount(qMax(1, report.copies));
    device.setDocName(report.title);
    QPainter painter;
    if (!painter.begin(&device))
        throw PrintOutputError(QStringLiteral("the printer \"%1\" does not take the job").arg(printer));
    // Dots per inch become dots per millimetre: at 600 dpi this is about 23.6, so 100 mm spans
    // some 2362 dots.
    const double unitsPerMm = device.resolution() / 25.4;
    for (std::size_t i = 0; i < report.pages.size(); ++i) {
        // begin() has already opened the first page, so three pages need two calls; one before the
        // first would feed an empty sheet.
        if (i > 0)
            device.newPage();
        paintReportPage(painter, report.pages[i], unitsPerMm);
    }
    painter.end();
    if (device.printerState() == QPrinter::Error)
        throw PrintOutputError(QStringLiteral("the printer \"%1\" failed the job").arg(printer));
    return printer;
}

} // namespace vl::print
