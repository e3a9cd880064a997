#pragma once

// The server's start-up and shut-down, free of windows: create the one ERP
// adapter named by [GENEL] ERP and prepare it (ConnectToDB, checkExtraTable
// with "-U", vehicle loading off), then start HTTP on [SERVER] PORT; stop
// closes the listeners, frees the adapter and logs "Server Durduruldu".
// An adapter left without a database connection cannot serve: the start
// halts as when connecting fails.
//
// Settings read here: [SERVER] PORT (absent or "0": HTTP off; see ServerPort), APIKEY
// (see ApiKey), MAXBODYMB (largest request body in MiB, default 64),
// READCONNECTIONS (the read connections of the downloads, default the
// cores up to 8; 0 reads on the adapter's one connection), MAXCONNECTIONS
// (connections open at once over HTTP and TCP, default
// ConnectionLimits::kDefaultMaxConnections), [GENEL] ERP (absent: no
// adapter). The main thread owns the controller.

#include "ServerCommandLine.h"
#include "remote/AdapterRegistry.h"

#include <QObject>

#include <memory>

namespace vl {
class IniFile;
}

namespace vl {
class ServerLog;
} // namespace vl

namespace vl::server {

class AdapterHost;
class Notifier;
class RemoteHosting;

class ServerController : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Running, // HTTP on, or off by the settings
        // The start cannot serve and the reason was shown: with a screen the
        // program stays without HTTP, so the settings can be mended; headless
        // it ends with an error status.
        Halted,
        Fatal, // no adapter can be created for the configured ERP: the program ends
    };

    // registry, log and notifier must outlive the controller.
    ServerController(ServerCommandLine commandLine, const AdapterRegistry& registry, ServerLog& log, Notifier& notifier,
                     QObject* parent = nullptr);
    // stop()
    ~ServerController() override;

    Outcome start();
    // Idempotent.
    void stop();

    // The reason of a Fatal outcome (already logged).
    const QString& fatalError() const { return m_fatalError; }
    // Null while HTTP is off.
    RemoteHosting* hosting() const { return m_hosting.get(); }
    // Null without an adapter; the administration windows post their work here.
    AdapterHost* adapter() const { return m_adapter.get(); }

private:
    Outcome createAdapter(const IniFile& settings);
    Outcome startServer(IniFile& settings);
    std::size_t readConnections(const IniFile& settings) const;
    int maxConnectionsFromSettings(const IniFile& settings) const;
    int tcpPortFromSettings() const;

    ServerCommandLine m_commandLine;
    const AdapterRegistry& m_registry;
    ServerLog& m_log;
    Notifier& m_notifier;
    std::unique_ptr<AdapterHost> m_adapter;
    std::unique_ptr<RemoteHosting> m_hosting;
    QString m_fatalError;
    bool m_stopped = false;
};

} // namespace vl::server
