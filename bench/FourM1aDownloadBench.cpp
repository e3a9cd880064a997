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

#include "BlockingHttpClient.h"
#include "ServerProcess.h"

#include "demoerp/DemoBackOffice.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"
#include "records/Zlib.h"
#include "wire/MethodCatalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>

using namespace vl;
using SteadyClock = std::chrono::steady_clock;

namespace {

const QByteArray kKey = "bench-key";

struct Options {
    QString database;
    int page = 128;
};

std::optional<Options> parse(const QStringList& args)
{
    Options o;
    o.database = qEnvironmentVariable("VL_BENCH_4M1A_DB");
    if (o.database.isEmpty())
        o.database = QStringLiteral(VL_BENCH_CACHE_DIR "/4m1a-benchmark.fdb");
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--db") && i + 1 < args.size()) {
            o.database = args[++i];
        } else if (args[i] == QLatin1String("--page") && i + 1 < args.size()) {
            bool ok = false;
            o.page = args[++i].toInt(&ok);
            if (!ok || o.page < 1)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    o.database = QFileInfo(o.database).absoluteFilePath();
    return o;
}

// Generated under a temporary name and renamed when complete, so an
// interrupted run never leaves a half-filled back office to be reused.
void ensureBackOffice(const QString& path)
{
    if (QFileInfo::exists(path)) {
        std::printf("back office: %s (reused)\n", qPrintable(path));
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    tools::DemoErpOptions options;
    options.customers = 50000;
    options.stockCards = 20000;
    options.salespeople = 3;
    options.seed = 1;
    const auto started = SteadyClock::now();
    std::printf("generating the benchmark back office into %s\n", qPrintable(path));
    const tools::DemoErpSummary summary = tools::DemoBackOffice::create(
        part, options, [](const QString& step) { std::printf("  %s\n", qPrintable(step)); });
    if (!QFile::rename(part, path))
        throw std::runtime_error("cannot rename the generated back office");
    std::printf("  %d customers, %d stock cards, %d units in %.1f s\n", summary.customers, summary.stockCards,
                summary.units, std::chrono::duration<double>(SteadyClock::now() - started).count());
}

bool waitUntilListening(quint16 port)
{
    for (int i = 0; i < 1000; ++i) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (socket.waitForConnected(1000))
            return true;
        QThread::msleep(10);
    }
    return false;
}

// VmHWM of /proc/<pid>/status: the process's peak resident memory, in kB.
long peakMemoryKb(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}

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

int run(const Options& options)
{
    ensureBackOffice(options.database);

    test::ServerProcess program;
    const quint16 port = test::ServerProcess::freePortPair();
    if (port == 0)
        throw std::runtime_error("no free port");
    program.writeSettings("[SERVER]\r\nPORT=" + QByteArray::number(port) + "\r\nAPIKEY=" + kKey
                          + "\r\n[GENEL]\r\nERP=4M1A\r\nMAXSENDRECORD=" + QByteArray::number(options.page)
                          + "\r\n[DATABASE]\r\nDATABASE=" + options.database.toUtf8() + "\r\nUSER=SYSDBA\r\n");
    if (!program.start() || !program.waitForLog(QStringLiteral("Server Başladı"), 60000) || !waitUntilListening(port))
        throw std::runtime_error("vlServer did not start: " + program.logLines().join(QLatin1Char('\n')).toStdString());
    const long idleKb = peakMemoryKb(program.processId());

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
    const long peakKb = peakMemoryKb(program.processId());

    std::printf("wall time:          %.2f s\n", seconds);
    std::printf("records:            %ld (%.0f records/s)\n", total, double(total) / seconds);
    std::printf("server peak memory: %.1f MiB (%.1f MiB after start)\n", double(peakKb) / 1024.0,
                double(idleKb) / 1024.0);
    return program.terminate() == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::optional<Options> options = parse(app.arguments());
    if (!options) {
        std::fprintf(stderr, "usage: %s [--db FILE] [--page N]\n", argv[0]);
        return 2;
    }
    try {
        return run(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
