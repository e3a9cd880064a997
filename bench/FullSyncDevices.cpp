#include "FullSyncDevices.h"

#include "client/core/TvlDM.h"
#include "client/core/download/DownloadEngine.h"
#include "client/core/download/TUpdateThread.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QEventLoop>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace vl::bench {

namespace {

using SteadyClock = std::chrono::steady_clock;

double seconds(std::chrono::nanoseconds d)
{
    return std::chrono::duration<double>(d).count();
}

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

struct Device {
    QTemporaryDir home;
    std::unique_ptr<client::TvlDM> dm;
    std::unique_ptr<client::DownloadEngine> engine;
    std::unique_ptr<client::TUpdateThread> worker;
    SteadyClock::time_point ended;
};

} // namespace

std::vector<DeviceSync> FullSyncDevices::syncAtOnce(int devices, quint16 port, const QByteArray& apiKey)
{
    client::DownloadEngine::Options options;
    options.address = QStringLiteral("127.0.0.1");
    options.port = QString::number(port);
    options.addressKey = QStringLiteral("SERVERIP");
    options.apiKey = QString::fromLatin1(apiKey);

    std::vector<std::unique_ptr<Device>> all;
    QEventLoop loop;
    int running = 0;
    for (int i = 0; i < devices; ++i) {
        auto d = std::make_unique<Device>();
        d->dm = std::make_unique<client::TvlDM>(d->home.path());
        d->dm->CreateDatabase(d->dm->databasePath(), false);
        d->dm->ConnectToDB(d->dm->databasePath());
        d->engine = std::make_unique<client::DownloadEngine>(*d->dm, options);
        d->worker = std::make_unique<client::TUpdateThread>(*d->engine);
        Device* device = d.get();
        // Taken on the worker as it ends, not when this thread gets round to it.
        QObject::connect(
            d->worker.get(), &QThread::finished, d->worker.get(), [device] { device->ended = SteadyClock::now(); },
            Qt::DirectConnection);
        QObject::connect(d->worker.get(), &QThread::finished, &loop, [&] {
            if (--running == 0)
                loop.quit();
        });
        all.push_back(std::move(d));
    }
    running = devices;
    const auto started = SteadyClock::now();
    for (auto& d : all)
        d->worker->start();
    loop.exec();

    std::vector<DeviceSync> out;
    for (auto& d : all) {
        d->worker->wait();
        const client::DownloadEngine::Result& result = d->worker->result();
        DeviceSync s;
        s.completed = result.outcome == client::DownloadEngine::Result::Outcome::Completed;
        s.message = result.message();
        s.wall = seconds(d->ended - started);
        s.remote = seconds(d->engine->timing().remote);
        s.database = seconds(d->engine->timing().database);
        d->dm->disconnect();
        s.rows = rowsIn(d->dm->databasePath());
        out.push_back(s);
    }
    return out;
}

} // namespace vl::bench
