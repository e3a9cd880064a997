/*
 * Accepts connections and runs each PrintConnection on its own QThread. incomingConnection()
 * builds the pair, wires start, quit and cleanup through signals and records it in m_running.
 * reap() frees a pair whose thread has ended, and shutDown() frees those that remain. These
 * methods run on the listener's thread, which is why m_running needs no lock.
 */
#include "PrintListener.h"

#include "PrintServerSettings.h"
#include "TDM.h"

#include "core/ServerLog.h"
#include "settings/IniFile.h"

#include <QThread>

namespace vl::print {

PrintListener::PrintListener(TDM& dm, PrintJobHandler& handler, QObject* parent)
    : QTcpServer(parent)
    , m_dm(dm)
    , m_handler(handler)
{
}

PrintListener::~PrintListener()
{
    shutDown();
}

// m_lastClients is updated even when the key is absent, so removing a list and putting it back
// warns again. It starts as nullopt, so the first list read counts as changed.
PeerFilter PrintListener::allowedPeers(const PrintServerSettings& settings)
{
    const std::optional<QString> list = settings.allowedClients();
    const bool changed = list != m_lastClients;
    m_lastClients = list;
    if (!list)
        return PeerFilter::fromLocalNetworks();
    PeerFilter filter = PeerFilter::fromList(*list);
    if (!changed)
        return filter;
    for (const QString& entry : filter.invalidEntries())
        m_dm.log().warning(
            QStringLiteral("[GENEL] ALLOWEDCLIENTS: \"%1\" is neither an address nor a subnet; ignored").arg(entry));
    return filter;
}

void PrintListener::incomingConnection(qintptr descriptor)
{
    PrintConnection::Limits limits;
    limits.idleMs = m_idleMs;
    PeerFilter peers;
    try {
        const PrintServerSettings settings(m_dm.programDir());
        limits.reader.maxBlockBytes = settings.maxBlockBytes();
        peers = allowedPeers(settings);
    } catch (const IniError& e) {
        m_dm.log().error(QStringLiteral("The settings cannot be read (%1); only this host may print").arg(e.message()));
        // If the settings constructor threw, maxBlockBytes was not assigned either and the reader
        // keeps its default limit.
        peers = PeerFilter::fromList(QStringLiteral("127.0.0.0/8 ::1"));
    }
    auto* thread = new QThread;
    auto* connection = new PrintConnection(descriptor, m_dm, m_handler, std::move(peers), limits);
    // The connection has no parent, as moveToThread() requires; its start() slot then runs on the
    // new thread.
    connection->moveToThread(thread);
    connect(thread, &QThread::started, connection, &PrintConnection::start);
    // Direct: quit() is thread-safe, and shutDown() blocks the thread the listener lives on.
    connect(connection, &PrintConnection::finished, thread, &QThread::quit, Qt::DirectConnection);
    // With this as context the call is queued to the listener's thread, where m_running may be
    // changed.
    connect(thread, &QThread::finished, this, [this, thread] { reap(thread); });
    m_running.push_back({thread, connection});
    thread->start();
}

void PrintListener::reap(QThread* thread)
{
    // Compared, not used: after shutDown() the thread may be gone already.
    const auto it =
        std::find_if(m_running.begin(), m_running.end(), [thread](const Running& r) { return r.thread == thread; });
    if (it == m_running.end())
        return;
    // finished() is emitted shortly before the thread really ends, and a QThread must not be
    // deleted while running.
    it->thread->wait();
    delete it->connection;
    delete it->thread;
    m_running.erase(it);
}

// Every connection is told to stop before the first wait, so they wind down side by side. A second
// call, as from the destructor, finds m_running empty.
void PrintListener::shutDown()
{
    close();
    const std::vector<Running> running = m_running;
    for (const Running& r : running)
        QMetaObject::invokeMethod(r.connection, &PrintConnection::stop, Qt::QueuedConnection);
    for (const Running& r : running) {
        r.thread->wait();
        delete r.connection;
        delete r.thread;
    }
    m_running.clear();
}

} // namespace vl::print
