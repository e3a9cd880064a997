// vl-demo-erp: creates a 4M1A back office for the demo and the benchmarks.

#include "core/Error.h"
#include "demoerp/DemoBackOffice.h"
#include "demoerp/DemoErpCommandLine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <exception>

// Returns 0 after success or a help request, 1 when the target exists or creation fails, and 2 for
// a command line that cannot be used. Errors go to stderr, while progress and the summary go to
// stdout.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Needs the application object above, since QCoreApplication::arguments() reads from it.
    const vl::tools::DemoErpCommandLine commandLine(QCoreApplication::arguments());
    // Asked before ok(), so a request for help is answered with exit code 0 whatever else the
    // command line holds.
    if (commandLine.helpRequested()) {
        out << vl::tools::DemoErpCommandLine::usage();
        return 0;
    }
    if (!commandLine.ok()) {
        err << "vl-demo-erp: " << commandLine.error() << "\n" << vl::tools::DemoErpCommandLine::usage();
        return 2;
    }
    // Made absolute so that the messages name the full location whatever folder the program was
    // started in.
    const QString path = QFileInfo(commandLine.outPath()).absoluteFilePath();
    if (QFileInfo::exists(path)) {
        err << "vl-demo-erp: " << path << " exists; it is left as it is\n";
        return 1;
    }

    QElapsedTimer timer;
    // Started after the checks, so the reported time covers only the creation.
    timer.start();
    vl::tools::DemoErpSummary summary;
    try {
        // Qt::endl flushes as well as ending the line, so each step shows while it is running
        // rather than when the buffer fills.
        summary = vl::tools::DemoBackOffice::create(
            path, commandLine.options(), [&](const QString& message) { out << "  " << message << "..." << Qt::endl; });
    } catch (const std::exception& e) {
        err << "vl-demo-erp: " << vl::messageOf(e) << "\n";
        return 1;
    }
    // elapsed() counts whole milliseconds: 12345 becomes 12.345 and is printed as 12.3.
    const double seconds = double(timer.elapsed()) / 1000.0;

    out << "Created the 4M1A back office " << path << " in " << QString::number(seconds, 'f', 1) << " s:\n"
        << "  customers:       " << summary.customers << " active, " << summary.passiveCustomers << " passive, "
        << summary.customerMovements << " movements\n"
        << "  stock cards:     " << summary.stockCards << " active, " << summary.passiveStockCards << " passive\n"
        << "  units:           " << summary.units << " of active cards, " << summary.passiveUnits
        << " of passive cards\n"
        << "  barcodes:        " << summary.barcodes << "\n"
        << "  stock movements: " << summary.stockMovements << "\n"
        << "  warehouses:      " << summary.depots << ", cash boxes: " << summary.cashBoxes
        << ", banks: " << summary.banks << ", users: " << summary.users << "\n";
    if (!summary.salespeople.isEmpty()) {
        out << "Salespeople (user name / password, as the ERP keeps them):\n";
        // as_const keeps the range-for from detaching, and so copying, a shared Qt container.
        for (const vl::tools::DemoSalesperson& p : std::as_const(summary.salespeople))
            out << "  " << p.userName << " / " << p.password << "   " << p.firstName << ' ' << p.lastName
                << ", warehouse " << p.depotId << ", cash box " << p.cashBoxId << "\n";
    }
    return 0;
}
