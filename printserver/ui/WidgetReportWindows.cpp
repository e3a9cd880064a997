/*
 * Shows each report window modally over the owner and returns once the user closes it. That
 * blocking lets the dialogs live on the stack and use the caller's report or design by reference.
 */
#include "WidgetReportWindows.h"

#include "TemplateDesignerForm.h"

#include "core/ui/WindowWithinScreen.h"
#include "report/ReportPainter.h"

#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace vl::print {

WidgetReportWindows::WidgetReportWindows(QWidget* owner)
    : m_owner(owner)
{
}

void WidgetReportWindows::preview(const PreparedReport& report)
{
    QPrinter printer(QPrinter::HighResolution);
    // Full page mode with zero margins puts the painter's origin at the paper's corner, not inside
    // a printable area.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(report.report.pageSize, report.report.orientation, QMarginsF()));
    printer.setDocName(report.title);
    QPrintPreviewDialog dialog(&printer, m_owner);
    dialog.setObjectName(QStringLiteral("previewDialog"));
    dialog.setWindowTitle(report.title);
    // Wide enough for the whole tool bar: narrower, its last commands (page
    // setup, print) hide behind the overflow arrow.
    resizeWithinScreen(&dialog, QSize(1000, 700));
    // The dialog may ask for painting more than once, so each run starts again at the first page.
    // At 600 dpi a millimetre is 600 / 25.4, about 23.6 units. newPage() comes only between pages:
    // three pages need two calls.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&report](QPrinter* device) {
        QPainter painter(device);
        const double unitsPerMm = device->resolution() / 25.4;
        for (std::size_t i = 0; i < report.pages.size(); ++i) {
            if (i > 0)
                device->newPage();
            paintReportPage(painter, report.pages[i], unitsPerMm);
        }
    });
    dialog.exec();
}

void WidgetReportWindows::design(TemplateDesign& design)
{
    TemplateDesignerForm form(design, m_owner);
    form.exec();
}

} // namespace vl::print

namespace vl::print {

void WidgetReportWindows::showError(const QString& message)
{
    QMessageBox::warning(m_owner, QStringLiteral("Hata"), message);
}

} // namespace vl::print
