// vl-demo-print: print layouts and label templates for the demo server.

#include "core/Error.h"
#include "demoprint/DemoPrintCommandLine.h"
#include "demoprint/DemoPrintLayouts.h"

#include <QCoreApplication>
#include <QTextStream>

#include <exception>

// Returns 0 after success or a help request, 1 when writing fails and 2 for a command line that
// cannot be used. Finding everything already in place counts as success.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const vl::tools::DemoPrintCommandLine commandLine(QCoreApplication::arguments());
    if (commandLine.helpRequested()) {
        out << vl::tools::DemoPrintCommandLine::usage();
        return 0;
    }
    if (!commandLine.ok()) {
        err << "vl-demo-print: " << commandLine.error() << "\n" << vl::tools::DemoPrintCommandLine::usage();
        return 2;
    }
    vl::tools::DemoPrintLayouts::Written written;
    try {
        // The folder is known to be non-empty here, since ok() was checked above.
        written = vl::tools::DemoPrintLayouts::write(commandLine.serverHome());
    } catch (const std::exception& e) {
        err << "vl-demo-print: " << vl::messageOf(e) << "\n";
        return 1;
    }
    // The demo's own list is never empty, so zero rows can only mean that the store already held
    // layouts.
    if (written.layoutRows > 0)
        out << "Print layouts written: " << written.layoutRows << " items\n";
    else
        out << "Print layouts: the store has its own, kept\n";
    // No line is printed when all three templates existed.
    if (!written.templates.isEmpty())
        out << "Label templates written: " << written.templates.join(QStringLiteral(", ")) << "\n";
    return 0;
}
