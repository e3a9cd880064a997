#include "ServerCommandLine.h"

#include <QDir>
#include <QFileInfo>

namespace vl::server {

namespace {

// Platforms that draw nothing anyone can see.
bool isInvisiblePlatform(const QString& platform)
{
    const QString name = platform.section(QLatin1Char(':'), 0, 0);
    return name == QLatin1String("offscreen") || name == QLatin1String("minimal");
}

} // namespace

ServerCommandLine ServerCommandLine::parse(const QStringList& arguments, const Environment& environment)
{
    ServerCommandLine result;
    QString platform = environment.qpaPlatform;
    QStringList own;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("-platform") && i + 1 < arguments.size()) {
            platform = arguments.at(++i);
            continue;
        }
        own.append(arguments.at(i));
    }
    result.checkExtraTables = !own.isEmpty() && own.at(0) == QLatin1String("-U");
    result.periodPrefix = own.size() > 1 && own.at(1) == QLatin1String("-D");

#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    const bool hasDisplay = true;
#else
    const bool hasDisplay = !environment.display.isEmpty() || !environment.waylandDisplay.isEmpty();
#endif
    const bool needsDisplay = platform.isEmpty() || platform.startsWith(QLatin1String("xcb"))
        || platform.startsWith(QLatin1String("wayland"));
    result.headless = isInvisiblePlatform(platform) || (needsDisplay && !hasDisplay);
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
