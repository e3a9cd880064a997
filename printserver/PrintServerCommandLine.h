#pragma once

// What vlPrint takes from its command line and environment: whether it runs
// headless (Qt's "-platform offscreen", or no display), its program folder
// (VLPRINT_HOME, or the executable's folder) and its port (1455; tests name
// another with VLPRINT_PORT).

#include <QString>
#include <QStringList>

namespace vl::print {

struct PrintServerCommandLine {
    static constexpr quint16 kPort = 1455;

    bool headless = false;
    QString programDir; // ends with '/': VELMORA.DAT, the templates and vlPrint.log live here
    quint16 port = kPort;
    QString printHome;   // VLPRINT_HOME as given
    QString portProblem; // set when VLPRINT_PORT is not a port; the default stands

    struct Environment {
        QString qpaPlatform;
        QString display;
        QString waylandDisplay;
        QString printHome; // VLPRINT_HOME
        QString port;      // VLPRINT_PORT
    };
    static Environment currentEnvironment();

    // arguments as argv holds them (program first); needs no application object.
    static PrintServerCommandLine parse(const QStringList& arguments, const Environment& environment);
    // Sets the program folder from the executable unless VLPRINT_HOME named one.
    void setProgramFile(const QString& file);

    QString logFile() const { return programDir + QStringLiteral("vlPrint.log"); }
};

} // namespace vl::print
