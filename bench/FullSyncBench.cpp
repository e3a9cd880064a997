// A device's full sync of the benchmark back office (50,000 customers,
// 20,000 stock cards with 40,000 units) into a fresh client database: the
// real vlServer program with the 4M1A adapter on embedded Firebird, over
// HTTP on loopback, and the client's own download engine running every step
// on its worker thread as the download form runs it (progress signals
// delivered queued to this thread, as to the form's widgets).
//
// Prints wall time, records per second, the client's time waiting on the
// server and writing its database (on its own thread, beside the fetching of
// the next steps, so the two overlap), the peak memory
// of the server process and of the client (this process, its peak reset
// after the server has started, so neither the server nor the generation of
// the back office counts), and the raw floor measured in the same run: the
// whole-table reads of the same rows through the same QIBASE driver (once the
// server has stopped and let go of the file) plus a plain SQLite bulk insert
// of the same rows (one prepared statement per table, one transaction) into
// the same schema; then the wall time against that floor and the client's
// database time against the bulk insert. Last the machine's load average,
// since the figures of a shared machine are only comparable within a run.
//
//   vl_full_sync_bench [--db FILE] [--page N]
//   vl_full_sync_bench --devices 1,8 [--readers N] [--db FILE] [--page N]
//
// The back office is generated once into FILE (default: the environment's
// VL_BENCH_4M1A_DB, else 4m1a-benchmark.fdb in the build's bench folder)
// and reused; --page is MAXSENDRECORD (default 128, the server's default).
//
// With --devices, each count of devices in turn syncs at once against the
// one server (FullSyncDevices), each device a process of its own with its
// own database, as separate devices are, and the benchmark prints each
// device's wall time with its waiting on the server and its database time,
// the median and the worst against the lone device (the run of 1, else the
// first run's median), the server's peak memory and processor time in that
// run, the devices' processor time and the machine's load. --readers sets
// the server's read connections ([SERVER] READCONNECTIONS; 0 reads on the
// adapter's one). The device processes are this program, started with
// --device-sync PORT.

#include "BenchmarkBackOffice.h"
#include "BenchmarkOptions.h"
#include "BenchmarkServer.h"
#include "FirebirdFloor.h"
#include "FullSyncDevice.h"
#include "FullSyncDevices.h"
#include "ProcessCpu.h"
#include "ProcessMemory.h"

#include "client/core/db/TvlDM.h"
#include "client/core/download/DownloadEngine.h"
#include "client/core/download/TUpdateThread.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

using namespace vl;
using SteadyClock = std::chrono::steady_clock;

namespace {

const QByteArray kKey = "bench-key";

double seconds(std::chrono::nanoseconds d)
{
    return std::chrono::duration<double>(d).count();
}

double mib(long kb)
{
    return double(kb) / 1024.0;
}

// What the download form sees of a download: its signals, queued to this
// thread. The step timestamps are taken on the worker as each step begins.
class SyncObserver {
public:
    explicit SyncObserver(client::DownloadEngine& engine)
    {
        using client::DownloadEngine;
        QObject::connect(&engine, &DownloadEngine::stepStarted, &m_receiver,
                         [this](DownloadEngine::Step, const QString&) { ++m_signals; });
        QObject::connect(&engine, &DownloadEngine::stepFinished, &m_receiver,
                         [this](DownloadEngine::Step, const QString&) { ++m_signals; });
        QObject::connect(&engine, &DownloadEngine::statusText, &m_receiver, [this](const QString&) { ++m_signals; });
        QObject::connect(&engine, &DownloadEngine::barChanged, &m_receiver, [this](int, int) { ++m_signals; });
        QObject::connect(&engine, &DownloadEngine::overallProgress, &m_receiver,
                         [this](const QString&, double) { ++m_signals; });
        QObject::connect(&engine, &DownloadEngine::sendStatus, &m_receiver, [this](const QString&) { ++m_signals; });
        QObject::connect(
            &engine, &DownloadEngine::stepStarted, &engine,
            [this](DownloadEngine::Step step, const QString&) {
                std::lock_guard guard(m_mutex);
                m_steps.push_back({DownloadEngine::stepName(step), SteadyClock::now()});
            },
            Qt::DirectConnection);
    }

    struct StepStart {
        QString name;
        SteadyClock::time_point at;
    };

    int signalCount() const { return m_signals; }
    std::vector<StepStart> steps() const
    {
        std::lock_guard guard(m_mutex);
        return m_steps;
    }

private:
    QObject m_receiver;
    int m_signals = 0;
    mutable std::mutex m_mutex;
    std::vector<StepStart> m_steps;
};

// The rows of a table as SQLite holds them.
using Value = std::variant<std::monostate, long long, double, std::string, std::vector<char>>;

struct TableRows {
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::vector<Value>> rows;
};

std::vector<TableRows> readFilledTables(const QString& file)
{
    SQLite::Database db(file.toStdString(), SQLite::OPEN_READONLY);
    std::vector<std::string> names;
    SQLite::Statement tables(db,
                             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                             "ORDER BY name");
    while (tables.executeStep())
        names.push_back(tables.getColumn(0).getString());
    std::vector<TableRows> out;
    for (const std::string& name : names) {
        TableRows t{name, {}, {}};
        SQLite::Statement q(db, "SELECT * FROM " + name);
        for (int i = 0; i < q.getColumnCount(); ++i)
            t.columns.emplace_back(q.getColumnName(i));
        while (q.executeStep()) {
            std::vector<Value> row;
            row.reserve(t.columns.size());
            for (int i = 0; i < q.getColumnCount(); ++i) {
                const SQLite::Column c = q.getColumn(i);
                switch (c.getType()) {
                case SQLITE_INTEGER: row.emplace_back(c.getInt64()); break;
                case SQLITE_FLOAT: row.emplace_back(c.getDouble()); break;
                case SQLITE_TEXT: row.emplace_back(std::string(c.getText(), std::size_t(c.getBytes()))); break;
                case SQLITE_BLOB: {
                    const char* p = static_cast<const char*>(c.getBlob());
                    row.emplace_back(std::vector<char>(p, p + c.getBytes()));
                    break;
                }
                default: row.emplace_back(std::monostate{});
                }
            }
            t.rows.push_back(std::move(row));
        }
        if (!t.rows.empty())
            out.push_back(std::move(t));
    }
    return out;
}

void bind(SQLite::Statement& st, int index, const Value& v)
{
    if (const auto* i = std::get_if<long long>(&v))
        st.bind(index, int64_t(*i));
    else if (const auto* d = std::get_if<double>(&v))
        st.bind(index, *d);
    else if (const auto* s = std::get_if<std::string>(&v))
        st.bindNoCopy(index, *s);
    else if (const auto* b = std::get_if<std::vector<char>>(&v))
        st.bindNoCopy(index, b->data(), int(b->size()));
    else
        st.bind(index);
}

// The same rows into the same schema, on a connection set up as the client's
// (WAL journal), in one transaction with one prepared statement per table.
std::chrono::nanoseconds plainBulkInsert(const QString& file, const std::vector<TableRows>& tables)
{
    SQLite::Database db(file.toStdString(), SQLite::OPEN_READWRITE);
    db.exec("PRAGMA journal_mode = WAL");
    const auto started = SteadyClock::now();
    SQLite::Transaction transaction(db);
    for (const TableRows& t : tables) {
        std::string columns;
        std::string marks;
        for (const std::string& c : t.columns) {
            columns += (columns.empty() ? "" : ", ") + c;
            marks += marks.empty() ? "?" : ", ?";
        }
        SQLite::Statement st(db, "INSERT INTO " + t.name + " (" + columns + ") VALUES (" + marks + ")");
        for (const std::vector<Value>& row : t.rows) {
            for (std::size_t i = 0; i < row.size(); ++i)
                bind(st, int(i + 1), row[i]);
            st.exec();
            st.reset();
        }
    }
    transaction.commit();
    return SteadyClock::now() - started;
}

void printLoad()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
        std::printf("load average:         %s (%d cores)\n", load.readAll().trimmed().constData(),
                    QThread::idealThreadCount());
}

int run(const bench::BenchmarkOptions& options)
{
    bench::BenchmarkBackOffice::ensure(options.database);
    bench::BenchmarkServer server(options.database, options.page, kKey);
    std::printf("full sync, %d records a page, vlServer on 127.0.0.1:%u\n", options.page, unsigned(server.port()));

    // From here on this process is the client alone.
    const bool peakReset = bench::ProcessMemory::resetOwnPeak();
    const long clientStartKb = bench::ProcessMemory::ownResidentKb();

    QTemporaryDir home;
    client::TvlDM dm(home.path());
    dm.CreateDatabase(dm.databasePath(), false);
    dm.ConnectToDB(dm.databasePath());

    client::DownloadEngine::Options engineOptions;
    engineOptions.address = QStringLiteral("127.0.0.1");
    engineOptions.port = QString::number(server.port());
    engineOptions.addressKey = QStringLiteral("SERVERIP");
    engineOptions.apiKey = QString::fromLatin1(kKey);
    client::DownloadEngine engine(dm, engineOptions);
    SyncObserver observer(engine);
    client::TUpdateThread worker(engine);
    QEventLoop loop;
    QObject::connect(&worker, &QThread::finished, &loop, &QEventLoop::quit);
    const auto started = SteadyClock::now();
    worker.start();
    loop.exec();
    worker.wait();
    const auto ended = SteadyClock::now();
    QCoreApplication::processEvents(); // the last queued signals
    const long clientPeakKb = bench::ProcessMemory::ownPeakKb();
    const long serverPeakKb = server.peakMemoryKb();

    const client::DownloadEngine::Result& result = worker.result();
    if (result.outcome != client::DownloadEngine::Result::Outcome::Completed) {
        std::fprintf(stderr, "the sync did not complete: %s\n", qPrintable(result.message()));
        return 1;
    }
    dm.disconnect();

    std::printf("steps (one without a label of its own counts with the step before):\n");
    const std::vector<SyncObserver::StepStart> steps = observer.steps();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto until = i + 1 < steps.size() ? steps[i + 1].at : ended;
        std::printf("  %-22s %8.2f s\n", qPrintable(steps[i].name), seconds(until - steps[i].at));
    }

    const std::vector<TableRows> tables = readFilledTables(dm.databasePath());
    long records = 0;
    std::printf("rows written:\n");
    for (const TableRows& t : tables) {
        std::printf("  %-22s %8zu\n", t.name.c_str(), t.rows.size());
        records += long(t.rows.size());
    }
    QTemporaryDir plainHome;
    client::TvlDM schemaOnly(plainHome.path());
    schemaOnly.CreateDatabase(schemaOnly.databasePath(), false);
    const std::chrono::nanoseconds plain = plainBulkInsert(schemaOnly.databasePath(), tables);

    const bool stopped = server.stop();
    const std::vector<bench::FloorRead> reads = bench::FirebirdFloor::readWholeTables(options.database);

    const double wall = seconds(ended - started);
    const client::DownloadEngine::Timing& timing = engine.timing();
    const double remote = seconds(timing.remote);
    const double database = seconds(timing.database);
    std::printf("wall time:            %.2f s\n", wall);
    std::printf("records:              %ld (%.0f records/s), %d progress signals\n", records, double(records) / wall,
                observer.signalCount());
    std::printf("client's time:        %.2f s waiting on the server; %.2f s writing its database, beside the "
                "fetching\n",
                remote, database);
    std::printf("raw floor:\n");
    double floor = seconds(plain);
    for (const bench::FloorRead& read : reads) {
        std::printf("  Firebird reads all %-12s %8ld rows %8.2f s\n", qPrintable(read.what), read.rows,
                    seconds(read.time));
        floor += seconds(read.time);
    }
    std::printf("  plain SQLite bulk insert %15ld rows %8.2f s\n", records, seconds(plain));
    std::printf("  floor %37.2f s\n", floor);
    std::printf("wall time / floor:    %.2f\n", wall / floor);
    std::printf("client's database time / plain bulk insert: %.2f\n", database / seconds(plain));
    std::printf("server peak memory:   %.1f MiB\n", mib(serverPeakKb));
    std::printf("client peak memory:   %.1f MiB (%.1f MiB before the sync%s)\n", mib(clientPeakKb), mib(clientStartKb),
                peakReset ? "" : "; the peak could not be reset and includes the set-up");
    printLoad();
    return stopped ? 0 : 1;
}

int runDevices(const bench::BenchmarkOptions& options, const std::vector<int>& counts,
               std::optional<int> readConnections)
{
    bench::BenchmarkBackOffice::ensure(options.database);
    bench::BenchmarkServer server(options.database, options.page, kKey, readConnections);
    const QString readers = readConnections ? QString::number(*readConnections) : QStringLiteral("the default");
    std::printf("full sync of several devices at once, %d records a page, vlServer on 127.0.0.1:%u, read "
                "connections: %s\n",
                options.page, unsigned(server.port()), qPrintable(readers));
    std::optional<double> lone;
    bool allCompleted = true;
    for (const int count : counts) {
        bench::ProcessMemory::resetPeak(server.processId());
        const double serverCpuBefore = bench::ProcessCpu::seconds(server.processId());
        const std::vector<bench::DeviceSync> devices = bench::FullSyncDevices::syncAtOnce(count, server.port(), kKey);
        const double serverCpu = bench::ProcessCpu::seconds(server.processId()) - serverCpuBefore;
        double devicesCpu = 0;
        for (const bench::DeviceSync& d : devices)
            devicesCpu += d.cpu;

        std::printf("%d device%s at once:\n", count, count == 1 ? "" : "s");
        std::vector<double> walls;
        for (std::size_t i = 0; i < devices.size(); ++i) {
            const bench::DeviceSync& d = devices[i];
            std::printf("  device %2zu %8.2f s  waiting on the server %6.2f s, writing its database %6.2f s, "
                        "%ld rows%s%s\n",
                        i + 1, d.wall, d.remote, d.database, d.rows,
                        d.completed ? "" : ", NOT COMPLETED: ", d.completed ? "" : qPrintable(d.message));
            allCompleted = allCompleted && d.completed && d.rows == devices.front().rows;
            walls.push_back(d.wall);
        }
        std::sort(walls.begin(), walls.end());
        const double median =
            walls.size() % 2 ? walls[walls.size() / 2] : (walls[walls.size() / 2 - 1] + walls[walls.size() / 2]) / 2;
        // From the common start to the last device's end; the processes'
        // start and their databases' making come before it.
        const double worst = walls.back();
        if (!lone)
            lone = median;
        std::printf("  median %.2f s, worst %.2f s; against the lone device (%.2f s): median %.2f, worst %.2f\n",
                    median, worst, *lone, median / *lone, worst / *lone);
        std::printf("  server: peak memory %.1f MiB, processor %.1f s (%.1f cores on average)\n",
                    mib(server.peakMemoryKb()), serverCpu, serverCpu / worst);
        std::printf("  devices (their own processes): processor %.1f s (%.1f cores on average)\n", devicesCpu,
                    devicesCpu / worst);
        printLoad();
    }
    if (!allCompleted)
        std::fprintf(stderr, "a device did not complete its sync, or wrote other rows than the others\n");
    return server.stop() && allCompleted ? 0 : 1;
}

// "1,8" as counts above 0; none when it is not such a list.
std::optional<std::vector<int>> deviceCounts(const char* text)
{
    std::vector<int> counts;
    for (const QString& part : QString::fromLatin1(text).split(QLatin1Char(','))) {
        bool ok = false;
        const int n = part.toInt(&ok);
        if (!ok || n < 1 || n > 64)
            return std::nullopt;
        counts.push_back(n);
    }
    return counts;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], bench::FullSyncDevices::kDeviceOption) == 0) {
        QCoreApplication app(argc, argv);
        bool ok = false;
        const int port = QByteArray(argv[2]).toInt(&ok);
        if (!ok || port < 1 || port > 65535)
            return 2;
        return bench::FullSyncDevice::run(quint16(port));
    }
    // --devices and --readers are this benchmark's own; the rest are the
    // options every benchmark of the back office takes.
    std::vector<char*> rest{argv[0]};
    std::optional<std::vector<int>> counts;
    std::optional<int> readers;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--devices") == 0 && i + 1 < argc) {
            counts = deviceCounts(argv[++i]);
            if (!counts) {
                std::fprintf(stderr, "--devices takes counts such as 1,8\n");
                return 2;
            }
        } else if (std::strcmp(argv[i], "--readers") == 0 && i + 1 < argc) {
            bool ok = false;
            readers = QByteArray(argv[++i]).toInt(&ok);
            if (!ok || *readers < 0) {
                std::fprintf(stderr, "--readers takes a count from 0\n");
                return 2;
            }
        } else {
            rest.push_back(argv[i]);
        }
    }
    int restCount = int(rest.size());
    if (!counts)
        return bench::runBenchmark(restCount, rest.data(), run);
    return bench::runBenchmark(restCount, rest.data(), [&](const bench::BenchmarkOptions& options) {
        return runDevices(options, *counts, readers);
    });
}
