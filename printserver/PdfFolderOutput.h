#pragma once

// The printer "pdf:FOLDER": every job becomes one PDF file in FOLDER, its
// copies as repeated pages. The file is written under a temporary name and
// renamed into place, so a program watching the folder never sees half a
// PDF. File names: yyyyMMdd-HHmmss-zzz-<title>.pdf, with -2, -3, ... when
// taken. Needs the GUI application (fonts); any thread, one job at a time.

#include "PrintOutput.h"

namespace vl::print {

class PdfFolderOutput {
public:
    static bool handles(const QString& printer);
    // Throws PrintOutputError when the folder cannot be made or written.
    static QString print(const PreparedReport& report, const QString& printer);
};

} // namespace vl::print
