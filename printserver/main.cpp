// vlPrint: the print server for the devices. Tray program with a window
// where there is a screen; headless (everything in vlPrint.log, also on
// stderr) under "-platform offscreen" or without a display. The program
// folder is the executable's, unless VLPRINT_HOME names another; the port is
// 1455, unless VLPRINT_PORT names another (for tests).

#include "PrintServer.h"
#include "PrintServerCommandLine.h"
#include "ui/PrinterOutput.h"
#include "ui/TmainForm.h"
#include "ui/WidgetReportWindows.h"

#include "core/QtTurkishTexts.h"
#include "core/ServerLog.h"
#include "core/UnixSignalWatcher.h"
#include "core/ui/TurkishDates.h"
#include "program/ProgramArguments.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>

using namespace vl;
using namespace vl::print;

namespace {

int serve(PrintServerCommandLine commandLine, bool windowed)
{
    // Before anything else, so a stop request during start-up still ends cleanly. The application is a
    // QGuiApplication when headless, so it is reached as the QCoreApplication it is (not through qApp).
    UnixSignalWatcher signalWatcher;
    QObject::connect(&signalWatcher, &UnixSignalWatcher::terminationRequested, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    commandLine.setProgramFile(QCoreApplication::applicationFilePath());
    ServerLog log(commandLine.logFile());
    if (!windowed)
        log.setEcho([](const QString& line) { std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData()); });
    if (!commandLine.portProblem.isEmpty())
        log.warning(commandLine.portProblem);
    if (!QtTurkishTexts::install())
        log.warning(QtTurkishTexts::notLoadedWarning());
    TurkishDates::install();
    PrinterOutput printers;
    PrintServer server(commandLine.programDir, printers, log);
    if (!windowed) {
        if (!server.start(commandLine.port))
            return 1;
        const int rc = QCoreApplication::exec();
        server.stop();
        return rc;
    }
    TmainForm form(server);
    WidgetReportWindows windows(&form);
    server.dm().setWindows(&windows);
    QObject::connect(&form, &TmainForm::exitRequested, QCoreApplication::instance(), &QCoreApplication::quit);
    if (!server.start(commandLine.port))
        return 1;
    form.present();
    const int rc = QCoreApplication::exec();
    server.stop();
    server.dm().setWindows(nullptr);
    return rc;
}

} // namespace

int main(int argc, char** argv)
{
    const PrintServerCommandLine commandLine =
        PrintServerCommandLine::parse(programArguments(argc, argv), PrintServerCommandLine::currentEnvironment());
    if (commandLine.headless) {
        // A GUI application on the offscreen platform: reports need fonts
        // and painting even without a screen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return serve(commandLine, false);
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return serve(commandLine, true);
}
