/*
 * Turns a template name into a path and then into an existing file. pathFor() works on the text
 * alone, resolve() looks on the disk, and fileFor() falls back on the plain path when resolve()
 * finds nothing.
 */
#include "TemplateResolver.h"

#include <QDir>
#include <QFileInfo>

namespace vl::print {

TemplateResolver::TemplateResolver(QString reportDir)
    : m_reportDir(std::move(reportDir))
{
}

QString TemplateResolver::pathFor(const QString& name) const
{
    QString file = name.trimmed();
    if (file.isEmpty())
        return {};
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".fr3");
    if (QDir::isAbsolutePath(file))
        return QDir::cleanPath(file);
    const QString folder = QDir::cleanPath(m_reportDir) + QLatin1Char('/');
    const QString path = QDir::cleanPath(folder + file);
    // folder ends with '/', so a sibling folder with the same beginning does not pass: with "/r/"
    // the name "../r2/x" becomes "/r2/x.fr3" and gives an empty text.
    return path.startsWith(folder) ? path : QString();
}

QString TemplateResolver::folderFor(const QString& name) const
{
    const QString path = pathFor(name);
    return path.isEmpty() ? m_reportDir : QFileInfo(path).path() + QLatin1Char('/');
}

QString TemplateResolver::fileFor(const QString& name) const
{
    const QString existing = resolve(name);
    return existing.isEmpty() ? pathFor(name) : existing;
}

QString TemplateResolver::resolve(const QString& name) const
{
    const QString path = pathFor(name);
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (info.isFile())
        return info.filePath();
    const QDir dir = info.dir();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    // Only the last part of the path is compared without regard to case; its folders must exist as
    // written.
    for (const QString& entry : entries)
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

} // namespace vl::print
