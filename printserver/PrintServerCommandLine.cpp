/*
 * Turns arguments and environment values into the program's start options. parse() leaves
 * programDir empty, so setProgramFile() must run before programDir or logFile() is used.
 */
#include "PrintServerCommandLine.h"

#include "core/HeadlessMode.h"

#include <QDir>
#include <QFileInfo>

namespace vl::print {

PrintServerCommandLine PrintServerCommandLine::parse(const QStringList& arguments, const Environment& environment)
{
    PrintServerCommandLine result;
    result.headless =
        isHeadless(qtPlatform(arguments, environment.qpaPlatform), environment.display, environment.waylandDisplay);
    result.printHome = environment.printHome;
    if (!environment.port.isEmpty()) {
        bool ok = false;
        const uint port = environment.port.toUInt(&ok);
        // "8080" is taken; "abc" fails the conversion and "70000" the range, and both leave kPort
        // in place and fill portProblem. An empty value counts as unset and reports nothing.
        if (ok && port > 0 && port <= 65535)
            result.port = quint16(port);
        else
            result.portProblem =
                QStringLiteral("VLPRINT_PORT=\"%1\" is not a port; %2 is used").arg(environment.port).arg(kPort);
    }
    return result;
}

void PrintServerCommandLine::setProgramFile(const QString& file)
{
    const QString dir = printHome.isEmpty() ? QFileInfo(file).absolutePath() : QDir(printHome).absolutePath();
    // The root folder already ends with a slash and must not get a second one.
    programDir = dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

PrintServerCommandLine::Environment PrintServerCommandLine::currentEnvironment()
{
    return {qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
            qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("VLPRINT_HOME"),
            qEnvironmentVariable("VLPRINT_PORT")};
}

} // namespace vl::print
