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
//
// The back office is generated once into FILE (default: the environment's
// VL_BENCH_4M1A_DB, else 4m1a-benchmark.fdb in the build's bench folder)
// and reused; --page is MAXSENDRECORD (default 128, the server's default).

#include "BenchmarkBackOffice.h"
#include "BenchmarkOptions.h"
#include "BenchmarkServer.h"
#include "FirebirdFloor.h"
#include "ProcessMemory.h"

#include "client/core/TvlDM.h"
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

#include <chrono>
#include <cstdio>
#include <mutex>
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
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
        std::printf("load average:         %s (%d cores)\n", load.readAll().trimmed().constData(),
                    QThread::idealThreadCount());
    return stopped ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmark(argc, argv, run);
}
