#include "adapters/base/AdminTextFile.h"

#include <QDir>
#include <QFileInfo>

namespace vl::server {

QString adminFilePath(const QString& dir, const QString& name)
{
    const QDir d(dir);
    if (QFileInfo(d.filePath(name)).isFile())
        return d.filePath(name);
    const QStringList entries = d.entryList(QDir::Files);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return d.filePath(e);
    return {};
}

} // namespace vl::server
