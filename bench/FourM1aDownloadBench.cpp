// A device's full download of the benchmark back office (50,000 customers,
// 20,000 stock cards with 40,000 units) from the real vlServer program with
// the 4M1A adapter on embedded Firebird, over HTTP on loopback: StartSend,
// every paged method page by page until its empty reply, then the reference
// data. Prints wall time and records per second per method and in all, and
// the server's peak memory.
//
//   vl_fourm1a_download_bench [--db FILE] [--page N]
//
// The back office is generated once into FILE (default: the environment's
// VL_BENCH_4M1A_DB, else 4m1a-benchmark.fdb in the build's bench folder)
// and reused by later runs; delete the file to generate it anew. --page is
// MAXSENDRECORD (default 128, the server's default).

#include "BenchmarkBackOffice.h"
#include "BenchmarkOptions.h"
#include "BenchmarkServer.h"
#include "BlockingHttpClient.h"

#include "records/RecordLayouts.h"
#include "records/RecordStream.h"
#include "records/Zlib.h"
#include "wire/MethodCatalogue.h"

#include <chrono>
#include <cstdio>

using namespace vl;
using SteadyClock = std::chrono::steady_clock;

namespace {

const QByteArray kKey = "bench-key";

struct Result {
    long records = 0;
    int calls = 0;
    double seconds = 0;
};

class Downloader {
public:
    explicit Downloader(quint16 port)
        : m_client(port, 120000)
    {
    }

    QByteArray call(const QByteArray& path)
    {
        const test::HttpResult r = m_client.call("GET", QByteArray(wire::kRestPrefix) + path, kKey);
        if (r.status != 200)
            throw std::runtime_error(path.toStdString() + ": HTTP " + std::to_string(r.status) + " "
                                     + r.body.toStdString() + r.error.toStdString());
        const wire::MethodInfo* method = wire::findMethod(QString::fromLatin1(path.split('/').front()));
        const bool zlib = method
            && (method->reply == wire::ReplyKind::Zlib
                || (method->reply == wire::ReplyKind::ZlibWhenNotEmpty && !r.body.isEmpty()));
        return zlib ? records::inflateZlib(r.body) : r.body;
    }

    // Page by page from the first key until an empty reply.
    template <class Rec>
    Result paged(const char* method)
    {
        Result result;
        const auto started = SteadyClock::now();
        qint32 key = -1;
        for (;;) {
            ++result.calls;
            const auto page = records::readRecords<Rec>(call(QByteArray(method) + '/' + QByteArray::number(key)));
            if (page.empty())
                break;
            result.records += long(page.size());
            key = page.back().KARTNO;
        }
        result.seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
        return result;
    }

    template <class Rec>
    Result whole(const char* method)
    {
        Result result;
        const auto started = SteadyClock::now();
        result.calls = 1;
        result.records = long(records::readRecords<Rec>(call(method)).size());
        result.seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
        return result;
    }

private:
    test::BlockingHttpClient m_client;
};

void print(const char* method, const Result& r)
{
    std::printf("  %-24s %8ld records %6d calls %8.2f s %10.0f records/s\n", method, r.records, r.calls, r.seconds,
                r.seconds > 0 ? double(r.records) / r.seconds : 0.0);
}

int run(const bench::BenchmarkOptions& options)
{
    bench::BenchmarkBackOffice::ensure(options.database);
    bench::BenchmarkServer server(options.database, options.page, kKey);
    const quint16 port = server.port();
    const long idleKb = server.peakMemoryKb();

    std::printf("full download, %d records a page, vlServer on 127.0.0.1:%u\n", options.page, unsigned(port));
    Downloader d(port);
    const auto started = SteadyClock::now();
    long total = 0;
    const auto step = [&total](const char* method, const Result& r) {
        print(method, r);
        total += r.records;
    };
    step("StartSend", d.whole<records::TSendData>("StartSend"));
    step("CreateCariStream", d.paged<records::TCariRecord>("CreateCariStream"));
    step("CreateStokStream", d.paged<records::TStokRecord>("CreateStokStream"));
    step("CreateBirimStream", d.paged<records::TStokBirimRecord>("CreateBirimStream"));
    step("CreateMuadilKodStream", d.whole<records::TMuadilKodRecord>("CreateMuadilKodStream"));
    step("CreateEnvanterStream", d.whole<records::TEnvanterRecord>("CreateEnvanterStream"));
    step("CreateDepoStream", d.whole<records::TDepoRecord>("CreateDepoStream"));
    step("CreatePersonelStream", d.whole<records::TPersonelRecord>("CreatePersonelStream"));
    step("CreateBankalarStream", d.whole<records::TBankaRecord>("CreateBankalarStream"));
    step("CreateKasalarStream", d.whole<records::TKasaRecord>("CreateKasalarStream"));
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
    const long peakKb = server.peakMemoryKb();

    std::printf("wall time:          %.2f s\n", seconds);
    std::printf("records:            %ld (%.0f records/s)\n", total, double(total) / seconds);
    std::printf("server peak memory: %.1f MiB (%.1f MiB after start)\n", double(peakKb) / 1024.0,
                double(idleKb) / 1024.0);
    return server.stop() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmark(argc, argv, run);
}
