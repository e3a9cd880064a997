/*
 * Supplies the generated back office that benchmarks share. A file already at the path is taken as
 * it is, without a look at its contents, so changed sizes or seed take effect only after the old
 * file is deleted.
 */
#include "BenchmarkBackOffice.h"

#include "demoerp/DemoBackOffice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace vl::bench {

// A variable that is set but empty counts as not set.
QString BenchmarkBackOffice::defaultPath()
{
    const QString fromEnvironment = qEnvironmentVariable("VL_BENCH_4M1A_DB");
    return fromEnvironment.isEmpty() ? QStringLiteral(VL_BENCH_CACHE_DIR "/4m1a-benchmark.fdb") : fromEnvironment;
}

void BenchmarkBackOffice::ensure(const QString& path)
{
    if (QFileInfo::exists(path)) {
        std::printf("back office: %s (reused)\n", qPrintable(path));
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString part = path + QStringLiteral(".part");
    // Removes what an interrupted run may have left, so generation starts from nothing.
    QFile::remove(part);
    tools::DemoErpOptions options;
    options.customers = 50000;
    options.stockCards = 20000;
    options.salespeople = 3;
    options.seed = 1;
    const auto started = std::chrono::steady_clock::now();
    std::printf("generating the benchmark back office into %s\n", qPrintable(path));
    const tools::DemoErpSummary summary = tools::DemoBackOffice::create(
        part, options, [](const QString& step) { std::printf("  %s\n", qPrintable(step)); });
    // QFile::rename does not overwrite, so this also fails if a file appeared at path in the
    // meantime.
    if (!QFile::rename(part, path))
        throw std::runtime_error("cannot rename the generated back office");
    std::printf("  %d customers, %d stock cards, %d units in %.1f s\n", summary.customers, summary.stockCards,
                summary.units, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

} // namespace vl::bench
