#include "client/core/settings/ClientPaths.h"

#include <QDir>
#include <QStandardPaths>

namespace vl::client {

QString clientHomeFolder()
{
    const QString home = qEnvironmentVariable("VELMORA_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(config + QStringLiteral("/Velmora"));
}

QString publicDownloadsFolder()
{
    const QString downloads = qEnvironmentVariable("VELMORA_DOWNLOADS");
    if (!downloads.isEmpty())
        return QDir::cleanPath(downloads);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/Downloads");
    return QDir::cleanPath(folder);
}

} // namespace vl::client
