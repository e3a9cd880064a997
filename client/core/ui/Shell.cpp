/*
 * Turns a path or an address into a URL and hands it to the desktop.
 */
#include "client/core/ui/Shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace vl::client {

bool OpenWithShell(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromUserInput(path));
}

} // namespace vl::client
