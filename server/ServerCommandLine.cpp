/*
 * Turns the argument list and a few environment variables into the server's start-up choices and
 * file locations. parse settles the switches and headless mode without touching the program
 * folder; setProgramFile must follow before logFile or settingsFile is used, since both build on
 * programDir.
 */
#include "ServerCommandLine.h"

#include "core/HeadlessMode.h"

#include <QDir>
#include <QFileInfo>

namespace vl::server {

ServerCommandLine ServerCommandLine::parse(const QStringList& arguments, const Environment& environment)
{
    ServerCommandLine result;
    QStringList own;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // The pair is dropped so positions count only the program's own switches: "-platform
        // offscreen -U -D" leaves "-U", "-D". A trailing "-platform" without a value stays and
        // takes a position.
        if (arguments.at(i) == QLatin1String("-platform") && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        own.append(arguments.at(i));
    }
    result.checkExtraTables = !own.isEmpty() && own.at(0) == QLatin1String("-U");
    // Only the second place counts: "-D" alone sets neither switch.
    result.periodPrefix = own.size() > 1 && own.at(1) == QLatin1String("-D");
    result.headless =
        isHeadless(qtPlatform(arguments, environment.qpaPlatform), environment.display, environment.waylandDisplay);
    result.serverHome = environment.serverHome;
    return result;
}

void ServerCommandLine::setProgramFile(const QString& file)
{
    programFile = QFileInfo(file).absoluteFilePath();
    programDir = serverHome.isEmpty() ? QFileInfo(file).absolutePath() : QDir(serverHome).absolutePath();
}

QString ServerCommandLine::logFile() const
{
    // completeBaseName drops only the last suffix: "server.v2.exe" logs to "server.v2.log".
    return programDir + QLatin1Char('/') + QFileInfo(programFile).completeBaseName() + QStringLiteral(".log");
}

QString ServerCommandLine::settingsFile() const
{
    return programDir + QStringLiteral("/VELMORA.DAT");
}

ServerCommandLine::Environment ServerCommandLine::currentEnvironment()
{
    return {qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
            qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("VLSERVER_HOME")};
}

} // namespace vl::server
