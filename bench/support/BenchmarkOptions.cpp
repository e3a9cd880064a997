/*
 * Turns the command line into options and runs a benchmark with them, mapping the outcome to an
 * exit code. The arguments come from the application object, which therefore has to exist before
 * runWithOptions is called; runBenchmark creates one itself.
 */
#include "BenchmarkOptions.h"

#include "BenchmarkBackOffice.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <exception>

namespace vl::bench {

std::optional<BenchmarkOptions> BenchmarkOptions::parse(const QStringList& arguments)
{
    BenchmarkOptions o;
    o.database = BenchmarkBackOffice::defaultPath();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--db") && i + 1 < arguments.size()) {
            o.database = arguments[++i];
        } else if (arguments[i] == QLatin1String("--page") && i + 1 < arguments.size()) {
            bool ok = false;
            o.page = arguments[++i].toInt(&ok);
            // Text that is not a number, 0 and negative values reject the whole command line.
            if (!ok || o.page < 1)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // Relative paths are resolved against the folder the benchmark was started in.
    o.database = QFileInfo(o.database).absoluteFilePath();
    return o;
}

int runBenchmark(int argc, char** argv, const std::function<int(const BenchmarkOptions&)>& run)
{
    QCoreApplication app(argc, argv);
    return runWithOptions(run);
}

int runWithOptions(const std::function<int(const BenchmarkOptions&)>& run)
{
    const QStringList arguments = QCoreApplication::arguments();
    const std::optional<BenchmarkOptions> options = BenchmarkOptions::parse(arguments);
    if (!options) {
        // value(0) gives an empty string instead of failing when the argument list is empty.
        std::fprintf(stderr, "usage: %s %s\n", qPrintable(arguments.value(0)), BenchmarkOptions::usage());
        return 2;
    }
    try {
        return run(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

} // namespace vl::bench
