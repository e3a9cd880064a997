// Requests per second and latency percentiles of a small download
// (CreateDepoStream: one 1048-byte warehouse record from a test adapter)
// over HTTP on loopback, with 1 and with 32 clients on kept-alive
// connections. The server runs in this process, as in the program: HTTP on
// the main thread, calls on the worker pools, the adapter on its own thread.

#include "BlockingHttpClient.h"

#include "LogNotifier.h"
#include "RemoteHosting.h"
#include "core/ServerLog.h"
#include "remote/AdapterHost.h"

#include "records/RecordLayouts.h"
#include "records/RecordStream.h"
#include "wire/MethodCatalogue.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <vector>

using namespace vl;
using Clock = std::chrono::steady_clock;

namespace {

// Answers the one benchmarked call from memory, without a database, so the measured time is that
// of the server around the adapter.
class BenchAdapter : public server::TvlUniversalDataMod {
public:
    using TvlUniversalDataMod::TvlUniversalDataMod;
    QString erpName() const override { return QStringLiteral("4M1A"); }
    server::ErpDialect dialect() const override { return server::ErpDialect::Firebird; }
    void CreateDepoStream(QByteArray& S) override
    {
        // All fields but KARTNO stay zero. The record's fixed size gives the 1048 bytes that
        // measure checks in each reply.
        auto depo = records::zeroed<records::TDepoRecord>();
        depo.KARTNO = 1;
        records::appendRecord(S, depo);
    }
};

// One measurement. With report set to false the requests are sent but nothing is printed, as the
// warm-up needs.
struct Run {
    int clients;
    int requestsPerClient;
    bool report = true;
};

// Expects sorted, non-empty values; on an empty vector size() - 1 would wrap around. Of 5,000
// values, p = 0.99 picks index 4950. The minimum keeps p = 1 at the last element.
double percentile(std::vector<double>& sorted, double p)
{
    const size_t index = std::min(sorted.size() - 1, static_cast<size_t>(p * double(sorted.size())));
    return sorted[index];
}

// Runs the clients on threads of their own while the calling thread serves them, then merges their
// latencies into one sorted list for the percentiles.
void measure(quint16 port, const Run& run)
{
    const QByteArray target = QByteArray(wire::kRestPrefix) + "CreateDepoStream";
    std::vector<std::future<std::vector<double>>> clients;
    const auto started = Clock::now();
    // The async policy is needed: a deferred task would never report ready, and the wait below
    // would not end. Capturing by reference works because each future is finished before this
    // function returns.
    for (int c = 0; c < run.clients; ++c)
        clients.push_back(std::async(std::launch::async, [&] {
            test::BlockingHttpClient client(port);
            std::vector<double> latencies;
            latencies.reserve(size_t(run.requestsPerClient));
            for (int i = 0; i < run.requestsPerClient; ++i) {
                const auto t0 = Clock::now();
                const test::HttpResult r = client.call("GET", target, "bench-key");
                latencies.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
                // A client stops at its first unexpected reply, so the rate below uses the number
                // of latencies gathered, not the number planned.
                if (r.status != 200 || r.body.size() != 1048) {
                    std::fprintf(stderr, "unexpected reply: %d %s\n", r.status, qPrintable(r.error));
                    break;
                }
            }
            return latencies;
        }));
    std::vector<double> all;
    for (auto& c : clients) {
        // HTTP is served on this thread, so a blocking get() here would leave the clients waiting
        // for replies that never come. Events are processed until the client is done.
        while (c.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const std::vector<double> part = c.get();
        all.insert(all.end(), part.begin(), part.end());
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    // Also keeps percentile from being called without values.
    if (!run.report || all.empty())
        return;
    std::sort(all.begin(), all.end());
    std::printf(
        "%2d client(s): %6zu requests in %.2f s = %8.0f req/s; latency us p50 %7.0f  p90 %7.0f  p99 %7.0f  max %7.0f\n",
        run.clients, all.size(), seconds, double(all.size()) / seconds, percentile(all, 0.50), percentile(all, 0.90),
        percentile(all, 0.99), all.back());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    vl::ServerLog log(dir.filePath(QStringLiteral("bench.log")));
    server::LogNotifier notifier(log);
    const QString exeDir = dir.path();
    // The host is given a factory rather than a finished adapter, so it decides when and on which
    // thread the adapter is made. The directory is captured by value.
    server::AdapterHost adapter([exeDir] { return std::make_unique<BenchAdapter>(exeDir); });
    server::RemoteHosting::Config config;
    config.programDir = dir.path();
    config.programFile = QCoreApplication::applicationFilePath();
    // The key must equal the one the clients send in measure.
    server::RemoteHosting hosting(config, &adapter, server::ApiKey(QStringLiteral("bench-key")), log, notifier);
    QString error;
    // Port 0 lets the system choose a free port, which httpPort() then reports.
    if (!hosting.listenHttp(0, &error)) {
        std::fprintf(stderr, "cannot listen: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("CreateDepoStream (1048 bytes, plain) over HTTP on loopback\n");
    measure(hosting.httpPort(), {1, 200, false}); // warm-up
    for (const Run& run : {Run{1, 5000}, Run{32, 500}})
        measure(hosting.httpPort(), run);
    // Listeners close before the adapter stops, so no new request arrives for a stopped adapter.
    hosting.closeListeners();
    adapter.stop();
    return 0;
}
