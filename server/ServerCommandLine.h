#pragma once

// What the server takes from its command line and environment. The program's
// own switches are positional: "-U" as the first argument (check and create
// the extra ERP tables), "-D" as the second (period-qualified table prefix).
// Qt's "-platform <name>" may appear anywhere and is not counted.

#include <QString>
#include <QStringList>

namespace vl::server {

struct ServerCommandLine {
    bool checkExtraTables = false; // "-U"
    bool periodPrefix = false;     // "-D"
    bool headless = false;         // no windows: message boxes become log lines
    QString programFile;           // the executable
    QString programDir;            // VELMORA.DAT, VELMORA.DB, www/ and the log live here
    QString serverHome;            // VLSERVER_HOME as given

    struct Environment {
        QString qpaPlatform;    // QT_QPA_PLATFORM
        QString display;        // DISPLAY
        QString waylandDisplay; // WAYLAND_DISPLAY
        QString serverHome;     // VLSERVER_HOME: another program folder
    };
    static Environment currentEnvironment();

    // arguments as argv holds them (program first). Needs no application
    // object, so it can decide whether one with windows may be created.
    static ServerCommandLine parse(const QStringList& arguments, const Environment& environment);
    // Sets the program file and, unless VLSERVER_HOME named one, the folder.
    void setProgramFile(const QString& file);

    // The log bears the program's name with ".log", in the program folder.
    QString logFile() const;
    QString settingsFile() const;
};

} // namespace vl::server
