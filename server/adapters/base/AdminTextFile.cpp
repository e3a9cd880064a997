/*
 * Finds the administrator's files by name and returns their bytes or decoded lines. A missing file
 * gives an empty path or list, while one that is found but cannot be opened throws.
 */
#include "adapters/base/AdminTextFile.h"

#include "core/WindowsText.h"
#include "store/ServerFileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vl::server {

QString adminFilePath(const QString& dir, const QString& name)
{
    const QDir d(dir);
    // The exact spelling wins; only without it is the folder listed, and the first entry that
    // matches apart from case is taken.
    if (QFileInfo(d.filePath(name)).isFile())
        return d.filePath(name);
    const QStringList entries = d.entryList(QDir::Files);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return d.filePath(e);
    return {};
}

QByteArray readAdminFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ServerFileError(
            QStringLiteral("cannot read %1: %2").arg(path, f.errorString()),
            QStringLiteral("cannot read the file %1: %2").arg(QFileInfo(path).fileName(), f.errorString()));
    return f.readAll();
}

QStringList adminTextLines(const QString& dir, const QString& name)
{
    const QString path = adminFilePath(dir, name);
    if (path.isEmpty())
        return {};
    return splitTextLines(decodeWindowsText(readAdminFile(path)));
}

qint32 bayrakKodCount(const QString& dir)
{
    // Asked separately because adminTextLines answers a missing file with an empty list, which
    // would count as 0 instead of 3.
    if (adminFilePath(dir, QStringLiteral("BAYRAKKOD.TXT")).isEmpty())
        return 3;
    return static_cast<qint32>(adminTextLines(dir, QStringLiteral("BAYRAKKOD.TXT")).size());
}

} // namespace vl::server
