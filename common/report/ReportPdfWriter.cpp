/*
 * Turns laid-out pages into the bytes of a PDF held in memory. The overload that takes data runs
 * layoutReport first and hands its pages to the other, which paints them in order on a QPdfWriter
 * through paintReportPage.
 */
#include "report/ReportPdfWriter.h"

#include "report/ReportError.h"
#include "report/ReportPainter.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

namespace vl {

namespace {

// Dots per inch of the PDF's drawing units; fine enough for thin lines.
constexpr int kResolution = 600;
constexpr double kMmPerInch = 25.4;

} // namespace

QByteArray ReportPdfWriter::render(const ReportTemplate& tpl, const ReportData& data, const QString& title)
{
    return render(tpl, layoutReport(tpl, data), title);
}

QByteArray ReportPdfWriter::render(const ReportTemplate& tpl, const std::vector<ReportPage>& pages,
                                   const QString& title)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw ReportError(QStringLiteral("drawing a report needs the GUI application; "
                                         "run with -platform offscreen when headless"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kResolution);
        // Zero margins put the painter's origin at the page's corner, from which the item boxes
        // are measured.
        pdf.setPageLayout(QPageLayout(tpl.pageSize, tpl.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Velmora"));
        QPainter p;
        if (!p.begin(&pdf))
            throw ReportError(QStringLiteral("PDF başlatılamadı"));
        // 600 / 25.4 is about 23.6, so 10 mm come to some 236 units.
        const double k = kResolution / kMmPerInch; // drawing units per mm
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // begin() has already opened the first page, so a break is due only before the later
            // ones.
            if (i > 0)
                pdf.newPage();
            paintReportPage(p, pages[i], k);
        }
        p.end();
    }
    return bytes;
}

} // namespace vl
