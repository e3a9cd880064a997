// vlServer: the ERP bridge for the devices. Tray program with a window where
// there is a screen; headless (messages in the log) under "-platform
// offscreen" or without a display. The program folder is the executable's,
// unless VLSERVER_HOME names another.

#include "LogNotifier.h"
#include "MessageBoxNotifier.h"
#include "ServerCommandLine.h"
#include "ServerController.h"
#include "TmainForm.h"
#include "core/QtTurkishTexts.h"
#include "core/ServerLog.h"
#include "core/UnixSignalWatcher.h"
#include "core/ui/TurkishDates.h"
#include "program/ProgramArguments.h"
#include "remote/AdapterRegistry.h"

#include "adapters/base/FirebirdSignals.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>

using namespace vl;
using namespace vl::server;

namespace {

void installTurkishTexts(ServerLog& log)
{
    if (!QtTurkishTexts::install())
        log.warning(QtTurkishTexts::notLoadedWarning());
    TurkishDates::install();
}

int runHeadless(int argc, char** argv, ServerCommandLine commandLine)
{
    // A GUI application on the offscreen platform, not a core one: the
    // special-order PDF needs fonts and painting even without a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Before anything else, so a stop request during start-up still ends cleanly.
    UnixSignalWatcher signalWatcher;
    QObject::connect(&signalWatcher, &UnixSignalWatcher::terminationRequested, &app, &QCoreApplication::quit);
    leaveSignalsToProgram();
    commandLine.setProgramFile(QCoreApplication::applicationFilePath());
    ServerLog log(commandLine.logFile());
    log.setEcho([](const QString& line) { std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData()); });
    installTurkishTexts(log);
    LogNotifier notifier(log);
    const AdapterRegistry registry = AdapterRegistry::builtIn();
    ServerController controller(commandLine, registry, log, notifier);
    // Without a screen nobody can mend the settings of a start that cannot
    // serve: a service manager must see it fail, with the reason already
    // logged (and so on stderr).
    if (controller.start() != ServerController::Outcome::Running)
        return 1;
    const int rc = QCoreApplication::exec();
    controller.stop();
    return rc;
}

int runWindowed(int argc, char** argv, ServerCommandLine commandLine)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    UnixSignalWatcher signalWatcher;
    QObject::connect(&signalWatcher, &UnixSignalWatcher::terminationRequested, &app, &QCoreApplication::quit);
    leaveSignalsToProgram();
    commandLine.setProgramFile(QCoreApplication::applicationFilePath());
    ServerLog log(commandLine.logFile());
    installTurkishTexts(log);
    MessageBoxNotifier notifier(log);
    const AdapterRegistry registry = AdapterRegistry::builtIn();
    ServerController controller(commandLine, registry, log, notifier);
    if (controller.start() == ServerController::Outcome::Fatal) {
        QMessageBox::critical(nullptr, QStringLiteral("VELMORA Server"), controller.fatalError());
        return 1;
    }
    TmainForm form(notifier, commandLine.programDir, controller.adapter());
    QObject::connect(&form, &TmainForm::exitRequested, &app, &QCoreApplication::quit);
    form.present();
    const int rc = QApplication::exec();
    controller.stop();
    return rc;
}

} // namespace

int main(int argc, char** argv)
{
    const ServerCommandLine commandLine =
        ServerCommandLine::parse(programArguments(argc, argv), ServerCommandLine::currentEnvironment());
    return commandLine.headless ? runHeadless(argc, argv, commandLine) : runWindowed(argc, argv, commandLine);
}
