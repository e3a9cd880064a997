#pragma once

// The command line of the benchmarks that serve the benchmark back office:
//   [--db FILE] [--page N]
// FILE is the back office (default BenchmarkBackOffice::defaultPath()), made
// absolute; N is MAXSENDRECORD, the records of a page (default 128, the
// server's default).

#include <QString>
#include <QStringList>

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

} // namespace vl::bench
