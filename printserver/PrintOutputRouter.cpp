/*
 * Chooses by the printer's name alone whether a report goes to PdfFolderOutput or to the wrapped
 * output; name queries pass straight through, so the router adds no PDF entries to the printer
 * list.
 */
#include "PrintOutputRouter.h"

#include "PdfFolderOutput.h"

namespace vl::print {

PrintOutputRouter::PrintOutputRouter(PrintOutput& printers)
    : m_printers(printers)
{
}

QString PrintOutputRouter::defaultPrinterName() const
{
    return m_printers.defaultPrinterName();
}

QStringList PrintOutputRouter::printerNames() const
{
    return m_printers.printerNames();
}

QString PrintOutputRouter::print(const PreparedReport& report, const QString& printer)
{
    if (PdfFolderOutput::handles(printer))
        return PdfFolderOutput::print(report, printer);
    return m_printers.print(report, printer);
}

} // namespace vl::print
