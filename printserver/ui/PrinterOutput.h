#pragma once

// The system's printers through Qt PrintSupport (CUPS here): a printer is
// chosen by name, no print dialog, the copies handed to the printer.
// Any thread; one job at a time (the report lock sees to that).

#include "PrintOutput.h"

namespace vl::print {

class PrinterOutput : public PrintOutput {
public:
    QString defaultPrinterName() const override;
    QStringList printerNames() const override;
    QString print(const PreparedReport& report, const QString& printer) override;
};

} // namespace vl::print
