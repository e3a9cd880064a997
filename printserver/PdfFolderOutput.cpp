/*
 * Turns a prepared report into one PDF file in the folder named after the printer's prefix and
 * returns its path. The whole PDF is built in memory before a file name is chosen, so a
 * ReportError while rendering leaves no file and goes on as PrintOutputError, like the folder and
 * write failures.
 */
#include "PdfFolderOutput.h"

#include "core/Clock.h"
#include "report/ReportError.h"
#include "report/ReportPdfWriter.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

namespace vl::print {

namespace {

const QString kPrefix = QStringLiteral("pdf:");

QString freeName(const QDir& dir, const QString& title)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
    QString stem = Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    // Each character outside the set becomes one underscore: "Çek 1/2" gives "_ek_1_2", so a slash
    // in the title cannot point to another folder.
    const QString cleanTitle = QString(title).replace(unsafe, QStringLiteral("_"));
    if (!cleanTitle.isEmpty())
        stem += QLatin1Char('-') + cleanTitle;
    QString name = stem + QStringLiteral(".pdf");
    // The name is known to be free only at this moment, which is enough while jobs print one at a
    // time.
    for (int n = 2; dir.exists(name); ++n)
        name = stem + QStringLiteral("-%1.pdf").arg(n);
    return dir.filePath(name);
}

} // namespace

bool PdfFolderOutput::handles(const QString& printer)
{
    return printer.startsWith(kPrefix, Qt::CaseInsensitive);
}

QString PdfFolderOutput::print(const PreparedReport& report, const QString& printer)
{
    const QString folder = printer.mid(kPrefix.size()).trimmed();
    if (folder.isEmpty())
        throw PrintOutputError(QStringLiteral("the printer \"%1\" names no folder").arg(printer));
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        throw PrintOutputError(QStringLiteral("the folder %1 cannot be made").arg(folder));

    std::vector<ReportPage> pages;
    pages.reserve(report.pages.size() * std::size_t(qMax(1, report.copies)));
    // A copy count of 0 or less still gives one copy.
    for (int c = 0; c < qMax(1, report.copies); ++c)
        pages.insert(pages.end(), report.pages.begin(), report.pages.end());
    QByteArray pdf;
    try {
        pdf = ReportPdfWriter::render(report.report, pages, report.title);
    } catch (const ReportError& e) {
        throw PrintOutputError(e.message());
    }

    const QString path = freeName(dir, report.title);
    QSaveFile file(path);
    // Without a commit QSaveFile drops its temporary file, so a short write leaves nothing under
    // the final name.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
        throw PrintOutputError(QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString()));
    return path;
}

} // namespace vl::print
