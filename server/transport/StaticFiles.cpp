/*
 * Turns the path of a URL into a file below one root folder plus its MIME type, or into nullopt.
 * resolve checks the text of the path first, segment by segment, and then asks the file system for
 * the canonical path, so a link is judged by where it leads. The folder and extension rules are
 * applied to that canonical path, not to what was requested. The only state is the root, fixed at
 * construction.
 */
#include "transport/StaticFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace vl::server {

StaticFiles::StaticFiles(const QString& rootDir)
    : m_root(QDir(rootDir).absolutePath())
{
}

QByteArray StaticFiles::mimeTypeFor(const QString& extension)
{
    static const QList<std::pair<QString, QByteArray>> kTypes{
        {QStringLiteral("css"), "text/css"},    {QStringLiteral("js"), "text/javascript"},
        {QStringLiteral("png"), "image/x-png"}, {QStringLiteral("htm"), "text/html"},
        {QStringLiteral("html"), "text/html"},  {QStringLiteral("jpg"), "image/jpeg"},
        {QStringLiteral("jpeg"), "image/jpeg"}, {QStringLiteral("jpe"), "image/jpeg"},
        {QStringLiteral("gif"), "image/gif"},
    };
    for (const auto& [ext, type] : kTypes)
        if (ext == extension)
            return type;
    return {};
}

std::optional<StaticFiles::File> StaticFiles::resolve(const QString& encodedPath) const
{
    // Split before decoding: in "a%2Fb.js" the encoded slash stays inside one segment and is
    // refused below, where decoding first would have made it a separator.
    QStringList segments;
    for (const QString& raw : encodedPath.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString segment = QUrl::fromPercentEncoding(raw.toUtf8());
        if (segment == QLatin1String(".") || segment == QLatin1String("..") || segment.contains(QLatin1Char('/'))
            || segment.contains(QLatin1Char('\\')) || segment.contains(QChar(0)))
            return std::nullopt;
        segments.append(segment);
    }
    if (segments.isEmpty())
        return std::nullopt;

    // Made canonical on each call because the root may itself be a link, and the prefix test below
    // compares canonical paths. It is empty when the folder does not exist.
    const QString canonicalRoot = QFileInfo(m_root).canonicalFilePath();
    if (canonicalRoot.isEmpty())
        return std::nullopt;
    const QFileInfo info(canonicalRoot + QLatin1Char('/') + segments.join(QLatin1Char('/')));
    const QString canonical = info.canonicalFilePath();
    // The slash after the root matters: with root /srv/www, the file /srv/www2/a.js shares the
    // bare prefix but is outside.
    if (canonical.isEmpty() || !canonical.startsWith(canonicalRoot + QLatin1Char('/'))
        || !QFileInfo(canonical).isFile())
        return std::nullopt;
    const QString relative = canonical.mid(canonicalRoot.size() + 1);
    if (relative.section(QLatin1Char('/'), 0, 0).compare(QLatin1String("templates"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    const QByteArray mime = mimeTypeFor(QFileInfo(canonical).suffix().toLower());
    if (mime.isEmpty())
        return std::nullopt;
    return File{canonical, mime};
}

} // namespace vl::server
