/*
 * Brings the server up in two stages, adapter first and listeners second, and takes it down again.
 * start loads the settings once and hands them to both stages; the second runs only when the first
 * returns Running, which it also does when no ERP is configured. Bad values for the optional
 * limits fall back to defaults with a warning, while a bad port, key or database connection halts
 * the start. The TCP port is the exception to the single load: it is read from the file again when
 * the hosting asks for it.
 */
#include "ServerController.h"

#include "Notifier.h"
#include "RemoteHosting.h"
#include "ServerPort.h"
#include "core/ServerLog.h"
#include "remote/AdapterHost.h"
#include "remote/ApiKey.h"

#include "core/Error.h"
#include "records/WireError.h"
#include "secrets/SecretBox.h"
#include "settings/IniFile.h"

#include <QThread>

#include <algorithm>

namespace vl::server {

namespace {

const QString kServer = QStringLiteral("SERVER");
const QString kGenel = QStringLiteral("GENEL");
// The TCP transport's port when [SERVER] PORT is gone by the first request.
constexpr int kDefaultTcpBase = 211;
// More read connections than cores only add connections to the ERP: the
// pages are compressed on the same cores.
constexpr int kMaxDefaultReaders = 8;
constexpr int kMaxReaders = 64;
// More connections than a process may open file handles by default anywhere.
constexpr int kMostConnections = 65535;

} // namespace

ServerController::ServerController(ServerCommandLine commandLine, const AdapterRegistry& registry, ServerLog& log,
                                   Notifier& notifier, QObject* parent)
    : QObject(parent)
    , m_commandLine(std::move(commandLine))
    , m_registry(registry)
    , m_log(log)
    , m_notifier(notifier)
{
}

ServerController::~ServerController()
{
    stop();
}

ServerController::Outcome ServerController::start()
{
    IniFile settings(m_commandLine.settingsFile());
    try {
        settings.load();
    } catch (const IniError& e) {
        m_notifier.error(e.message());
        return Outcome::Halted;
    }
    // Halted and Fatal both end the start here, so no port is opened for an adapter that could not
    // be prepared.
    const Outcome adapter = createAdapter(settings);
    if (adapter != Outcome::Running)
        return adapter;
    return startServer(settings);
}

ServerController::Outcome ServerController::createAdapter(const IniFile& settings)
{
    const QString erp = settings.value(kGenel, QStringLiteral("ERP")).trimmed();
    if (erp.isEmpty()) {
        m_log.warning(QStringLiteral("No ERP adapter is configured ([GENEL] ERP in %1): downloads answer empty "
                                     "streams and uploads are refused")
                          .arg(settings.path()));
        return Outcome::Running;
    }
    // Keeps the reason for fatalError() as well as logging it. Unlike the Halted paths it does not
    // go through the notifier.
    const auto fatal = [&](const QString& reason) {
        m_fatalError = reason;
        m_log.error(reason);
        return Outcome::Fatal;
    };
    // The kind is compared in upper case, so the setting may be written in any case. A known kind
    // can still lack a factory in this build, which gets its own message below.
    if (!AdapterRegistry::knownKinds().contains(erp.toUpper()))
        return fatal(QStringLiteral("Unknown ERP kind \"%1\" in [GENEL] ERP of %2; expected one of %3")
                         .arg(erp, settings.path(), AdapterRegistry::knownKinds().join(QStringLiteral(", "))));
    const AdapterRegistry::Factory factory = m_registry.factory(erp);
    if (!factory)
        return fatal(QStringLiteral("The ERP adapter %1 cannot be created: this program is built without it")
                         .arg(erp.toUpper()));
    try {
        // The factory and the folder are captured by value, so the callable does not depend on
        // this function's locals.
        m_adapter = std::make_unique<AdapterHost>([factory, dir = m_commandLine.programDir] { return factory(dir); });
    } catch (const std::exception& e) {
        return fatal(QStringLiteral("The ERP adapter %1 cannot be created: %2").arg(erp.toUpper(), vl::messageOf(e)));
    }

    const bool checkExtraTables = m_commandLine.checkExtraTables;
    bool connected = false;
    try {
        // The adapter is used through run, not directly, and connected is written by reference
        // from inside the call. The result is therefore read only after run has returned; an
        // exception goes to the handlers below.
        m_adapter->run([checkExtraTables, periodPrefix = m_commandLine.periodPrefix, &log = m_log,
                        &connected](TvlUniversalDataMod& a) {
            a.ConnectToDB();
            connected = a.isConnected();
            // ConnectToDB can return without throwing and still leave no connection, so the state
            // is asked for separately. The table check and the vehicle setting are skipped then,
            // and the start halts after the call.
            if (!connected)
                return;
            if (checkExtraTables)
                a.checkExtraTable(periodPrefix, [&log](const QString& text) { log.add(text); });
            a.SetUseAracYukleme(false);
        });
    } catch (const AdapterError& e) {
        m_notifier.error(e.message());
        return Outcome::Halted;
    } catch (const records::WireError& e) {
        m_notifier.error(e.message());
        return Outcome::Halted;
    } catch (const std::exception& e) {
        m_notifier.error(vl::messageOf(e));
        return Outcome::Halted;
    }
    if (!connected) {
        // Every call would fail; a service manager must see that at start.
        m_notifier.error(QStringLiteral("The ERP adapter %1 did not connect to a database: [DATABASE] DATABASE in %2 "
                                        "is empty, or its firm and period name no database")
                             .arg(erp.toUpper(), settings.path()));
        return Outcome::Halted;
    }
    // Reached only with a connected adapter. The readers come from the same factory and folder as
    // the adapter itself.
    m_adapter->startReaders(readConnections(settings), AdapterRegistry::readers(factory, m_commandLine.programDir));
    return Outcome::Running;
}

std::size_t ServerController::readConnections(const IniFile& settings) const
{
    // With 4 cores this gives 4, with 16 it gives 8; the lower bound keeps at least one.
    const int byCores = std::clamp(QThread::idealThreadCount(), 1, kMaxDefaultReaders);
    const QString key = QStringLiteral("READCONNECTIONS");
    if (!settings.contains(kServer, key))
        return std::size_t(byCores);
    // A value that is no number gives no result and ends in the warning below, as does one outside
    // the range. Zero is accepted and is not the same as a missing key, which gives the default by
    // cores.
    const std::optional<int> count = settings.strictInt(kServer, key);
    if (count && *count >= 0 && *count <= kMaxReaders)
        return std::size_t(*count);
    m_log.warning(QStringLiteral("[SERVER] READCONNECTIONS \"%1\" is not a number from 0 to %2; %3 are used")
                      .arg(settings.value(kServer, key))
                      .arg(kMaxReaders)
                      .arg(byCores));
    return std::size_t(byCores);
}

ServerController::Outcome ServerController::startServer(IniFile& settings)
{
    const QString portText = settings.value(kServer, QStringLiteral("PORT"), QStringLiteral("0"));
    const std::optional<quint16> port = ServerPort::parse(portText);
    if (!port) {
        m_notifier.error(settings.path() + QStringLiteral(": ")
                         + ServerPort::refusal(QStringLiteral("[SERVER] PORT"), portText));
        return Outcome::Halted;
    }
    // Port 0 counts as a successful start: m_hosting stays null, the adapter remains usable, and
    // the API key is not read at all.
    if (*port == 0)
        return Outcome::Running;

    // Optional only so that the key can be assigned inside the try and used after it; both
    // handlers return, so it is set from here on.
    std::optional<ApiKey> key;
    try {
        key = ApiKey::fromSettings(settings, m_log);
    } catch (const IniError& e) {
        m_notifier.error(e.message());
        return Outcome::Halted;
    } catch (const SecretError& e) {
        m_notifier.error(e.message());
        return Outcome::Halted;
    }

    RemoteHosting::Config config;
    config.programDir = m_commandLine.programDir;
    config.programFile = m_commandLine.programFile;
    // The callback holds this and runs later, at the first request. The controller owns the
    // hosting and destroys it in stop(), so the pointer stays valid for as long as the hosting can
    // call it.
    config.tcpPort = [this] { return tcpPortFromSettings(); };
    if (settings.contains(kServer, QStringLiteral("MAXBODYMB"))) {
        const std::optional<int> mib = settings.strictInt(kServer, QStringLiteral("MAXBODYMB"));
        // Widened to qint64 before multiplying: 4096 MiB is 4294967296 bytes, more than a 32-bit
        // int holds.
        if (mib && *mib > 0 && *mib <= 4096)
            config.maxBodyBytes = qint64(*mib) * 1024 * 1024;
        else
            m_log.warning(QStringLiteral("[SERVER] MAXBODYMB \"%1\" is not a size from 1 to 4096; %2 MiB is used")
                              .arg(settings.value(kServer, QStringLiteral("MAXBODYMB")))
                              .arg(RemoteHosting::kDefaultMaxBody / (1024 * 1024)));
    }
    config.limits.maxConnections = maxConnectionsFromSettings(settings);
    m_hosting = std::make_unique<RemoteHosting>(std::move(config), m_adapter.get(), *key, m_log, m_notifier);

    m_log.add(QStringLiteral("Server Başladı"));
    QString error;
    if (m_hosting->listenHttp(*port, &error))
        return Outcome::Running;
    // Logged only: with a screen the program stays in the tray without HTTP
    // and no message box; headless nothing would serve, so it ends.
    m_log.add(QStringLiteral("Server Hatası: ") + error);
    // Leaves hosting() null, as when HTTP is off by the settings. The adapter is kept until
    // stop().
    m_hosting.reset();
    return Outcome::Halted;
}

int ServerController::maxConnectionsFromSettings(const IniFile& settings) const
{
    constexpr int kDefault = ConnectionLimits::kDefaultMaxConnections;
    if (!settings.contains(kServer, QStringLiteral("MAXCONNECTIONS")))
        return kDefault;
    const std::optional<int> count = settings.strictInt(kServer, QStringLiteral("MAXCONNECTIONS"));
    // Zero is refused here, unlike for READCONNECTIONS, because it would admit no connection.
    if (count && *count >= 1 && *count <= kMostConnections)
        return *count;
    m_log.warning(QStringLiteral("[SERVER] MAXCONNECTIONS \"%1\" is not a number from 1 to %2; %3 is used")
                      .arg(settings.value(kServer, QStringLiteral("MAXCONNECTIONS")))
                      .arg(kMostConnections)
                      .arg(kDefault));
    return kDefault;
}

int ServerController::tcpPortFromSettings() const
{
    // Read again: a port changed since start-up takes effect here.
    IniFile settings(m_commandLine.settingsFile());
    // A failed load is only logged, since the server is already answering; the port is then worked
    // out from what the settings object holds.
    try {
        settings.load();
    } catch (const IniError& e) {
        m_log.warning(e.message());
    }
    // TCP listens one above the HTTP port: PORT 8080 gives 8081, and a missing PORT gives 212.
    // PORT 65535 gives 65536, which RemoteHosting::startTcp reports as out of range.
    return settings.intValue(kServer, QStringLiteral("PORT"), kDefaultTcpBase) + 1;
}

void ServerController::stop()
{
    // The destructor calls this again after an explicit stop; the flag keeps the closing line from
    // being logged twice.
    if (m_stopped)
        return;
    m_stopped = true;
    if (m_hosting)
        m_hosting->closeListeners();
    // Queued adapter calls fail at once; the running one finishes first.
    if (m_adapter)
        m_adapter->stop();
    // Waiting comes after the adapter has stopped, so calls queued on it have already failed and
    // do not have to be worked through first.
    if (m_hosting)
        m_hosting->waitForCalls();
    // The hosting goes before the adapter because its methods were given a plain pointer to it.
    m_hosting.reset();
    m_adapter.reset();
    m_log.add(QStringLiteral("Server Durduruldu"));
}

} // namespace vl::server
