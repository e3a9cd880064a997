#pragma once

// Draws laid-out report pages into a PDF with QPainter. Needs a running
// QGuiApplication (the fonts live there; a headless server runs with
// -platform offscreen). Call from one thread at a time per document.

#include "report/ReportData.h"
#include "report/ReportLayout.h"
#include "report/ReportTemplate.h"

#include <QByteArray>
#include <QString>

namespace vl {

class ReportPdfWriter {
public:
    // The PDF of the template filled with data. Throws ReportError for a bad
    // template or field, or when there is no GUI application.
    static QByteArray render(const ReportTemplate& tpl, const ReportData& data, const QString& title = {});
    static QByteArray render(const ReportTemplate& tpl, const std::vector<ReportPage>& pages,
                             const QString& title = {});
};

} // namespace vl
