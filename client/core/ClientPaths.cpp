/*
 * Works out the client's home folder from the environment anew on each call; a variable set to an
 * empty text counts as not set.
 */
#include "client/core/ClientPaths.h"

#include <QDir>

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

} // namespace vl::client
