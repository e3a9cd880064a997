#pragma once

// The command line of the benchmarks that serve the benchmark back office:
//   [--db FILE] [--page N]
// FILE is the back office (default BenchmarkBackOffice::defaultPath()), made
// absolute; N is MAXSENDRECORD, the records of a page (default 128, the
// server's default).

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vl::bench {

struct BenchmarkOptions {
    QString database;
    int page = 128;

    // arguments as QCoreApplication::arguments() gives them (program first);
    // nothing when they are not understood.
    static std::optional<BenchmarkOptions> parse(const QStringList& arguments);
    static const char* usage() { return "[--db FILE] [--page N]"; }
};

// The whole main of a benchmark that takes these options: the application,
// the usage on stderr and 2 for a command line that is not understood, what
// run throws on stderr and 1; otherwise what run returns.
int runBenchmark(int argc, char** argv, const std::function<int(const BenchmarkOptions&)>& run);
// The same for a benchmark that made its own application object (one with
// windows, say) before.
int runWithOptions(const std::function<int(const BenchmarkOptions&)>& run);

} // namespace vl::bench
