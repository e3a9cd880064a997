#pragma once

// The output every job goes through: a printer named "pdf:FOLDER" writes a
// PDF into that folder (PdfFolderOutput); any other name goes to the
// system's printers. Threads: as the system output allows.

#include "PrintOutput.h"

namespace vl::print {

class PrintOutputRouter : public PrintOutput {
public:
    // printers must outlive the router.
    explicit PrintOutputRouter(PrintOutput& printers);

    QString defaultPrinterName() const override;
    QStringList printerNames() const override;
    QString print(const PreparedReport& report, const QString& printer) override;

private:
    PrintOutput& m_printers;
};

} // namespace vl::print
