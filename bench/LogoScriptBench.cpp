// The LOGO batch of a 200-line sales invoice with four discounts on every
// line and two document discounts, with LOGO GO 2 off and on: the time to
// build it, its size (bytes, lines, INSERTs) and the time to save it as the
// import saves its scripts.

#include "adapters/base/FileNames.h"
#include "logo/LogoFaturaScript.h"
#include "records/DayNumber.h"
#include "records/TextFields.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

using namespace vl::server;
using namespace vl::records;

namespace {

constexpr int kLines = 200;

// Builds the same input on every call, so both modes and all repetitions work on equal data. The
// records start zeroed, which leaves each field not set here at zero.
LogoFaturaScript::Input invoice()
{
    FaturaStream f{zeroed<TFaturaBaslikRecord>(), {}};
    f.header.CARIID = 5;
    f.header.PERSONELID = 17;
    f.header.DEPOID = 2;
    f.header.TARIH = toDayNumber(QDate(2024, 3, 3));
    f.header.KAYITTARIHI = toDayNumber(QDateTime(QDate(2024, 3, 3), QTime(14, 5, 9)));
    f.header.ALTISKONTO1 = 15;
    f.header.ALTISKONTO2 = 7.5;
    StrToWideArray(QStringLiteral("S-0042"), f.header.BELGENO);
    for (int i = 0; i < kLines; ++i) {
        auto l = zeroed<TFaturaSatirRecord>();
        l.STOKID = 1000 + i;
        l.BIRIMID = 2000 + i;
        // Quantities cycle from 1 to 7: line index 6 gets 7 and index 7 starts again at 1.
        l.MIKTARI = 1 + i % 7;
        l.FIYATI = 12.5 + i;
        l.KDV = 18;
        // For index 1 this is 2 * 13.5 * 0.18 = 4.86.
        l.KDVTUTARI = l.MIKTARI * l.FIYATI * 0.18;
        l.ISKONTO1 = 10;
        l.ISKONTO2 = 5;
        l.ISKONTO3 = 2.5;
        l.ISKONTO4 = 1;
        StrToShortWideArray(QStringLiteral("ADET"), l.BIRIMADI);
        f.lines.push_back(l);
    }
    LogoFaturaScript::Input in = LogoFaturaScript::prepare(f, false);
    in.faturaNo = QStringLiteral("S-0042");
    in.fisNo = QStringLiteral("S-0042");
    in.eFaturaFlag = 2;
    return in;
}

// The input is prepared before the loop, so only build() is timed. The go2 flag goes into both the
// table names and the build options, and the two must agree. The last script built is kept for the
// counters.
void BM_BuildSalesInvoice(benchmark::State& state)
{
    const bool go2 = state.range(0) != 0;
    const LogoTables tables(QStringLiteral("001"), QStringLiteral("01"), go2);
    const LogoFaturaScript::Input in = invoice();
    QString script;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            script = LogoFaturaScript::build(tables, TFaturaTip::ftSatis, in, {go2, false, false, false}));
    state.SetLabel(go2 ? "LOGO GO 2" : "LOGO");
    state.counters["bytes"] = double(script.toUtf8().size());
    // Counts separators and adds one, so three breaks make four lines; a break at the very end
    // would add an empty one.
    state.counters["lines"] = double(script.count(QStringLiteral("\r\n")) + 1);
    state.counters["inserts"] = double(script.count(QStringLiteral("INSERT INTO ")));
}

// The script is built and encoded outside the loop, which leaves only the file writing in the
// measured time.
void BM_SaveSalesInvoice(benchmark::State& state)
{
    const bool go2 = state.range(0) != 0;
    const LogoTables tables(QStringLiteral("001"), QStringLiteral("01"), go2);
    const QByteArray bytes =
        LogoFaturaScript::build(tables, TFaturaTip::ftSatis, invoice(), {go2, false, false, false}).toUtf8();
    QTemporaryDir dir;
    int n = 0;
    // The rising number gives each iteration a name not yet used in the folder: 17_140509_1, then
    // 17_140509_2. The files pile up until the folder is removed when the function returns.
    for (auto _ : state)
        writeNewFile(dir.path(), QStringLiteral("17_140509_%1").arg(++n), QStringLiteral(".SQL"), bytes);
    state.SetLabel(go2 ? "LOGO GO 2" : "LOGO");
    state.counters["bytes"] = double(bytes.size());
}

} // namespace

// Argument 0 runs with LOGO GO 2 off and 1 with it on, as range(0) is read above.
BENCHMARK(BM_BuildSalesInvoice)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSalesInvoice)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
