/*
 * Prepares a device in a fixed order: check the options, write the settings and the printer list,
 * create or open the database, download into it, then read back what it holds. The options are
 * checked before anything is written to disk. The download runs on a worker thread while the
 * calling thread waits in an event loop, which also delivers the progress lines. Settings and
 * database errors of the client are turned into std::runtime_error, so a caller has one type to
 * catch for them.
 */
#include "demodevice/DemoDevice.h"

#include "client/core/db/DbError.h"
#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/core/download/DownloadEngine.h"
#include "client/core/download/TUpdateThread.h"
#include "client/core/settings/ClientSettings.h"
#include "client/printing/FileBluetoothManager.h"
#include "client/shell/AdminPasswordSetup.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace vl::tools {

namespace {

using client::ClientSettings;
using client::DownloadEngine;

std::runtime_error failure(const QString& message)
{
    return std::runtime_error(message.toStdString());
}

// The server's address and port and the key, in the settings file the
// device reads at start; the administrator's password only when it has none.
bool writeSettings(const DemoDevice::Options& options, const QString& path)
{
    // Set through the reference the lambda holds, so the value returned relies on modify calling
    // the lambda before it returns.
    bool adminPasswordSet = false;
    try {
        ClientSettings::modify(path, [&](ClientSettings& s) {
            s.setValue(QStringLiteral("SERVERIP"), options.address);
            // "Bina İçi" on the login form switches to the inside address;
            // the demo server is the same from inside and outside.
            s.setValue(QStringLiteral("SERVERICIP"), options.address);
            s.setValue(QStringLiteral("PORT"), QString::number(options.port));
            s.setApiKey(options.apiKey);
            if (!options.printServer.isEmpty())
                s.setValue(QStringLiteral("PRINTSERVERIP"), options.printServer);
            if (!s.hasAdminPassword()) {
                s.setAdminPassword(options.adminPassword);
                adminPasswordSet = true;
            }
        });
    } catch (const client::SettingsError& e) {
        throw failure(QStringLiteral("the device's settings %1 cannot be written: %2").arg(path, e.message()));
    }
    return adminPasswordSet;
}

void writeBluetoothPrinter(const DemoDevice::Options& options)
{
    if (options.bluetoothPrinterFile.isEmpty())
        return;
    QFile file(QDir(options.home).filePath(QString::fromLatin1(client::FileBluetoothManager::kFileName)));
    // One line holds the printer's name, a tab and its target. It is encoded before writing
    // because write counts bytes, not characters: the two "ı" of the name take two bytes each in
    // UTF-8, and a QString's length would not match.
    const QByteArray line = QStringLiteral("Demo Yazıcı\tfile:%1\n").arg(options.bluetoothPrinterFile).toUtf8();
    // The tests run from left to right and the flush comes last, so an error in writing out the
    // buffer is reported here instead of passing unnoticed when the file closes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(line) != line.size() || !file.flush())
        throw failure(QStringLiteral("the device's printer list %1 cannot be written").arg(file.fileName()));
}

DownloadEngine::Result download(client::TvlDM& dm, const DemoDevice::Options& options,
                                const DemoDevice::Progress& progress)
{
    DownloadEngine::Options engineOptions;
    engineOptions.address = options.address;
    engineOptions.port = QString::number(options.port);
    engineOptions.addressKey = QStringLiteral("SERVERIP");
    engineOptions.apiKey = options.apiKey;
    DownloadEngine engine(dm, engineOptions);
    // Belongs to the calling thread, so a step signalled from the worker is queued to it and
    // progress runs here, inside loop.exec(). It is also destroyed before the engine, which ends
    // the connection.
    QObject receiver;
    if (progress) {
        QObject::connect(&engine, &DownloadEngine::stepFinished, &receiver,
                         [&progress](DownloadEngine::Step, const QString& text) { progress(text); });
    }
    client::TUpdateThread worker(engine);
    QEventLoop loop;
    // Connected before start(), because a worker that finished first would leave loop.exec()
    // waiting for good. The quit is queued too, so it still arrives if the worker ends before the
    // loop is entered, and steps signalled earlier are delivered ahead of it.
    QObject::connect(&worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker.start();
    loop.exec();
    // The finished signal comes while the thread is still winding down. Waiting makes sure it has
    // ended before the result is read and the QThread object is destroyed, which must not happen
    // to a running thread.
    worker.wait();
    return worker.result();
}

} // namespace

DemoDevice::Result DemoDevice::prepare(const Options& options, const Progress& progress)
{
    if (options.home.isEmpty())
        throw failure(QStringLiteral("no home folder given"));
    if (options.port < 1 || options.port > 65535)
        throw failure(QStringLiteral("the port %1 is not a TCP port").arg(options.port));
    if (options.apiKey.trimmed().isEmpty())
        throw failure(QStringLiteral("no API key given"));
    // The same password is passed for both arguments, so they cannot differ. The check also
    // applies to a device that keeps its own password: a refused one stops the refresh as well.
    const QString refusal = client::AdminPasswordSetup::check(options.adminPassword, options.adminPassword);
    if (!refusal.isEmpty())
        throw failure(QStringLiteral("the administrator password cannot be used: ") + refusal);
    // mkpath also succeeds when the folder is already there, which lets a prepared home be
    // refreshed.
    if (!QDir().mkpath(options.home))
        throw failure(QStringLiteral("the folder %1 cannot be made").arg(options.home));

    Result result;
    result.adminPasswordSet = writeSettings(options, ClientSettings::fileIn(options.home));
    writeBluetoothPrinter(options);

    client::TvlDM dm(options.home);
    try {
        // Must be asked before CreateDatabase, since afterwards the file exists in either case. An
        // existing database skips creation and is just opened.
        result.databaseCreated = !QFileInfo::exists(dm.databasePath());
        if (result.databaseCreated)
            dm.CreateDatabase(dm.databasePath(), false);
        dm.ConnectToDB(dm.databasePath());
    } catch (const client::DbError& e) {
        throw failure(
            QStringLiteral("the device's database %1 cannot be made: %2").arg(dm.databasePath(), e.message()));
    }

    // A download that does not complete ends in an exception, but nothing here undoes the settings
    // or the database, so the next run can go on from them as a refresh.
    const DownloadEngine::Result outcome = download(dm, options, progress);
    if (outcome.outcome != DownloadEngine::Result::Outcome::Completed)
        throw failure(outcome.message());
    result.seconds = outcome.seconds;

    try {
        // The counts are of the rows the tables hold after the download, not of the rows it
        // brought.
        result.customers = dm.GetDBValue(QStringLiteral("SELECT COUNT(*) FROM TBLCARI"), 0).toLongLong();
        result.stockCards = dm.GetDBValue(QStringLiteral("SELECT COUNT(*) FROM TBLSTOKLAR"), 0).toLongLong();
        const auto q = dm.CreateQ();
        // The condition leaves out NULL names as well as empty ones, because in SQL a comparison
        // with NULL is not true.
        dm.openQ(QStringLiteral("SELECT KULLANICIADI FROM TBLPERSONEL WHERE KULLANICIADI <> '' ORDER BY KULLANICIADI"),
                 q.get());
        for (q->first(); !q->eof(); q->next())
            result.salespeople.append(q->asString(QStringLiteral("KULLANICIADI")));
    } catch (const client::DbError& e) {
        throw failure(QStringLiteral("the device's database cannot be read: ") + e.message());
    }
    // The query went out of scope with the try block above, so it is released before the
    // connection closes.
    dm.disconnect();
    return result;
}

} // namespace vl::tools
