#pragma once

// The benchmark 4M1A back office (50,000 customers, 20,000 stock cards with
// 40,000 units), generated once and reused by every benchmark that serves it.
//
//   const QString db = BenchmarkBackOffice::defaultPath();
//   BenchmarkBackOffice::ensure(db);   // generates it when missing
//
// Throws std::runtime_error when it cannot be generated.

#include <QString>

namespace vl::bench {

class BenchmarkBackOffice {
public:
    // The environment's VL_BENCH_4M1A_DB, else 4m1a-benchmark.fdb in the
    // build's bench folder.
    static QString defaultPath();

    // Generates the back office into path unless the file exists, under a
    // temporary name renamed when complete, so an interrupted run never
    // leaves a half-filled back office to be reused. Prints what it does.
    static void ensure(const QString& path);
};

} // namespace vl::bench
