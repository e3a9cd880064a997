/*
 * Runs one timed download whose pace is set over standard input: the clocks start only after
 * "ready" has gone out and "go" has come back. The download runs on the worker thread while this
 * thread waits in an event loop, and its result and timings are read once the worker has been
 * joined. The rows are counted last, through a second, read-only connection to the file.
 */
#include "FullSyncDevice.h"

#include "DeviceSync.h"
#include "ProcessCpu.h"

#include "client/core/db/TvlDM.h"
#include "client/core/download/DownloadEngine.h"
#include "client/core/download/TUpdateThread.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QEventLoop>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace vl::bench {

namespace {

using SteadyClock = std::chrono::steady_clock;

double secondsOf(std::chrono::nanoseconds d)
{
    return std::chrono::duration<double>(d).count();
}

// Sums the rows of each table the schema lists, leaving out SQLite's own. A table name cannot be a
// bound parameter, so it is pasted in unquoted and has to be a plain identifier.
long rowsIn(const QString& file)
{
    SQLite::Database db(file.toStdString(), SQLite::OPEN_READONLY);
    std::vector<std::string> tables;
    SQLite::Statement names(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    while (names.executeStep())
        tables.push_back(names.getColumn(0).getString());
    long rows = 0;
    for (const std::string& t : tables) {
        SQLite::Statement count(db, "SELECT COUNT(*) FROM " + t);
        if (count.executeStep())
            rows += long(count.getColumn(0).getInt64());
    }
    return rows;
}

} // namespace

int FullSyncDevice::run(quint16 port)
{
    std::string apiKey;
    if (!std::getline(std::cin, apiKey))
        return 1;
    client::DownloadEngine::Options options;
    options.address = QStringLiteral("127.0.0.1");
    options.port = QString::number(port);
    options.addressKey = QStringLiteral("SERVERIP");
    options.apiKey = QString::fromStdString(apiKey);

    // Declared before the database object, so it is destroyed after it and the folder outlives the
    // connection.
    QTemporaryDir home;
    client::TvlDM dm(home.path());
    dm.CreateDatabase(dm.databasePath(), false);
    dm.ConnectToDB(dm.databasePath());
    client::DownloadEngine engine(dm, options);
    client::TUpdateThread worker(engine);
    SteadyClock::time_point ended;
    // Taken on the worker as it ends, not when this thread gets round to it.
    QObject::connect(
        &worker, &QThread::finished, &worker, [&ended] { ended = SteadyClock::now(); }, Qt::DirectConnection);
    QEventLoop loop;
    // The loop belongs to this thread, so quit is queued: a worker that ends before exec() still
    // stops the loop.
    QObject::connect(&worker, &QThread::finished, &loop, &QEventLoop::quit);
    std::printf("ready\n");
    std::fflush(stdout);

    std::string go;
    if (!std::getline(std::cin, go) || go != "go")
        return 1;
    const auto started = SteadyClock::now();
    const double cpuBefore = ProcessCpu::ownSeconds();
    worker.start();
    loop.exec();
    // The finished signal comes before the thread has fully ended; joining it makes ended and the
    // result settled to read.
    worker.wait();

    const client::DownloadEngine::Result& result = worker.result();
    DeviceSync s;
    s.completed = result.outcome == client::DownloadEngine::Result::Outcome::Completed;
    s.message = result.message();
    s.wall = secondsOf(ended - started);
    s.remote = secondsOf(engine.timing().remote);
    s.database = secondsOf(engine.timing().database);
    // Read before the disconnect and the row count, so their work stays out of the figure.
    s.cpu = ProcessCpu::ownSeconds() - cpuBefore;
    dm.disconnect();
    s.rows = rowsIn(dm.databasePath());
    std::printf("%s\n", s.toLine().constData());
    std::fflush(stdout);
    return 0;
}

} // namespace vl::bench
