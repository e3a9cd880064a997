#pragma once

// Where prepared reports go: the printers of the system, a folder of PDFs,
// or a recording for tests. Implementations say which threads may call them.

#include "PreparedReport.h"

#include "core/Error.h"

#include <QString>

namespace vl::print {

// A report that an output could not take; the message names the printer
// and why, for the log.
class PrintOutputError : public vl::Error {
public:
    using Error::Error;
};

class PrintOutput {
public:
    virtual ~PrintOutput() = default;

    // The system's default printer; empty when there is none.
    virtual QString defaultPrinterName() const = 0;
    // The names of the installed printers.
    virtual QStringList printerNames() const = 0;
    // Prints every page, report.copies times, without a dialog. Returns
    // where it went (the printer, or the PDF file) for the log. Throws
    // PrintOutputError when it cannot.
    virtual QString print(const PreparedReport& report, const QString& printer) = 0;
};

} // namespace vl::print
