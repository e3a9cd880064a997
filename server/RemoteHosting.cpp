/*
 * Wires the HTTP server and the TCP transport to one dispatcher, one connection counter and one
 * set of refusal logs, so both listeners share the same limits and the same methods. HTTP starts
 * on request through listenHttp; TCP follows from the first requestReceived signal. Shutting down
 * closes the listeners first and then waits for the dispatcher, and the destructor keeps that
 * order.
 */
#include "RemoteHosting.h"

#include "Notifier.h"
#include "core/ServerLog.h"
#include "remote/RemoteDispatcher.h"
#include "remote/TvlServerMethods.h"
#include "transport/OpenConnections.h"
#include "transport/RefusalLogs.h"
#include "transport/RestServer.h"
#include "transport/TcpTransport.h"

namespace vl::server {

// The members are built in the order the header declares them, and each uses earlier ones. The
// parameters config and key are moved from first, so everything after reads m_config and m_key.
RemoteHosting::RemoteHosting(Config config, AdapterHost* adapter, ApiKey key, ServerLog& log, Notifier& notifier,
                             QObject* parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_key(std::move(key))
    , m_log(log)
    , m_notifier(notifier)
    , m_refusals(std::make_unique<RefusalLogs>(log, m_config.refusalReportInterval))
    , m_connections(std::make_unique<OpenConnections>(m_config.limits.maxConnections, m_refusals->connectionLimit))
    , m_methods(std::make_unique<TvlServerMethods>(adapter, m_config.programDir + QStringLiteral("/VELMORA.DB")))
    , m_dispatcher(std::make_unique<RemoteDispatcher>(*m_methods, log))
    , m_rest(
          std::make_unique<RestServer>(RestServer::Config{m_config.programDir + QStringLiteral("/www"),
                                                          m_config.programFile, m_config.maxBodyBytes, m_config.limits},
                                       *m_dispatcher, m_key, *m_connections, log, *m_refusals))
    , m_tcp(std::make_unique<TcpTransport>(*m_dispatcher, m_key, *m_connections, log, *m_refusals,
                                           m_config.maxBodyBytes, m_config.limits))
{
    connect(m_rest.get(), &RestServer::requestReceived, this, &RemoteHosting::startTcp);
}

RemoteHosting::~RemoteHosting()
{
    // Closing first keeps new calls from arriving while the started ones are waited for; the
    // members are destroyed only after both.
    closeListeners();
    waitForCalls();
}

bool RemoteHosting::listenHttp(quint16 port, QString* error)
{
    return m_rest->listen(port, error);
}

quint16 RemoteHosting::httpPort() const
{
    return m_rest->port();
}

bool RemoteHosting::tcpListening() const
{
    return m_tcp->isListening();
}

quint16 RemoteHosting::tcpPort() const
{
    return m_tcp->port();
}

void RemoteHosting::closeListeners()
{
    m_rest->close();
    m_tcp->close();
}

void RemoteHosting::waitForCalls()
{
    m_dispatcher->waitForDone();
}

void RemoteHosting::startTcp()
{
    if (m_tcpTried || !m_config.tcpPort)
        return;
    // Set before the attempt, so a port that is out of range or cannot be opened is reported once
    // and not tried again on every later request.
    m_tcpTried = true;
    const int port = m_config.tcpPort();
    QString error;
    // The port is an int up to here so that 65536, or a negative value, is refused instead of
    // wrapping in the cast to quint16.
    if (port < 0 || port > 65535)
        error = QStringLiteral("port %1 is out of range").arg(port);
    else if (m_tcp->listen(static_cast<quint16>(port), &error)) {
        m_log.add(QStringLiteral("TCP transport listening on port %1").arg(m_tcp->port()));
        return;
    }
    m_notifier.error(QStringLiteral("The TCP transport could not start: %1").arg(error));
}

} // namespace vl::server
