// A page of 128 customer records through every stage of a paged download:
// fill, level-9 compression, inflation and reading back. Prints records per
// second for each stage and the compressed size of the page.

#include "records/FieldAccess.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"
#include "records/Zlib.h"

#include <benchmark/benchmark.h>

#include <QString>

using namespace vl::records;

namespace {

constexpr int kPage = 128;

// Fills the record by walking its field table, so a field added there with a handled type gets a
// value without a change here. The field index f keeps fields of one record apart: for i = 2 an
// Int32 at index 3 gets 17.
TCariRecord sampleCustomer(int i)
{
    TCariRecord r = zeroed<TCariRecord>();
    int f = 0;
    for (const FieldDesc& d : RecordTraits<TCariRecord>::fields) {
        switch (d.type) {
        case FieldType::Int32: setFieldValue(&r, d, i * 7 + f); break;
        case FieldType::Double: setFieldValue(&r, d, i * 1.25 + f); break;
        case FieldType::DateTime: setFieldValue(&r, d, 45000.0 + i); break;
        case FieldType::Text64:
        case FieldType::Text255: setFieldValue(&r, d, QStringLiteral("MÜŞTERİ %1 ALAN %2").arg(i).arg(f)); break;
        // Other field types keep the zero that zeroed gave them.
        default: break;
        }
        ++f;
    }
    // Must follow the loop, which would otherwise overwrite the card number.
    r.KARTNO = i;
    return r;
}

// Returns the same bytes on each call, so the benchmarks all work on equal input.
QByteArray page()
{
    QByteArray s;
    for (int i = 0; i < kPage; ++i)
        appendRecord(s, sampleCustomer(i));
    return s;
}

// Building the records is part of the measured time. The counter multiplies kPage by the
// iterations and divides by the elapsed time.
void BM_Fill(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(page());
    state.counters["records/s"] = benchmark::Counter(double(kPage), benchmark::Counter::kIsIterationInvariantRate);
}

// The page is built before the loop and stays untimed. z lives outside the loop so that its size
// can be reported afterwards.
void BM_Compress(benchmark::State& state)
{
    const QByteArray plain = page();
    QByteArray z;
    for (auto _ : state)
        benchmark::DoNotOptimize(z = compressZlib(plain));
    state.counters["records/s"] = benchmark::Counter(double(kPage), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["plain_bytes"] = double(plain.size());
    state.counters["compressed_bytes"] = double(z.size());
}

// Only inflation is timed; the page is filled and compressed once beforehand.
void BM_Inflate(benchmark::State& state)
{
    const QByteArray z = compressZlib(page());
    for (auto _ : state)
        benchmark::DoNotOptimize(inflateZlib(z));
    state.counters["records/s"] = benchmark::Counter(double(kPage), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ReadBack(benchmark::State& state)
{
    const QByteArray plain = page();
    for (auto _ : state)
        benchmark::DoNotOptimize(readRecords<TCariRecord>(plain));
    state.counters["records/s"] = benchmark::Counter(double(kPage), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_Fill);
BENCHMARK(BM_Compress);
BENCHMARK(BM_Inflate);
BENCHMARK(BM_ReadBack);
BENCHMARK_MAIN();
