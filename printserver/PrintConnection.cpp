/*
 * Serves one device connection: start() takes the socket and checks the peer, then readJobs()
 * feeds what arrives to m_reader and runs each complete job through the handler before asking for
 * the next. A single-shot timer closes the connection when the device stays silent. Once jobs are
 * being read, m_closing marks the end, whichever side causes it, and makes later signals do
 * nothing.
 */
#include "PrintConnection.h"

#include "PrintJobHandler.h"
#include "TDM.h"

#include "core/ServerLog.h"
#include "printjob/PrintJobWire.h"

#include <QTcpSocket>
#include <QTimer>

namespace vl::print {

PrintConnection::PrintConnection(qintptr descriptor, TDM& dm, PrintJobHandler& handler, PeerFilter peers, Limits limits)
    : m_descriptor(descriptor)
    , m_dm(dm)
    , m_handler(handler)
    , m_peers(std::move(peers))
    , m_limits(limits)
    , m_reader(limits.reader)
{
}

PrintConnection::~PrintConnection() = default;

void PrintConnection::start()
{
    // Made here rather than in the constructor, so the socket belongs to the thread this object
    // runs in by then.
    m_socket = new QTcpSocket(this);
    if (!m_socket->setSocketDescriptor(m_descriptor)) {
        m_dm.log().error(QStringLiteral("A connection could not be taken: %1").arg(m_socket->errorString()));
        emit finished();
        return;
    }
    m_peer = m_socket->peerAddress().toString();
    if (!m_peers.allows(m_socket->peerAddress())) {
        m_dm.log().warning(QStringLiteral("Connection from %1 refused: not an allowed client").arg(m_peer));
        m_socket->abort();
        emit finished();
        return;
    }
    m_idle = new QTimer(this);
    m_idle->setSingleShot(true);
    connect(m_idle, &QTimer::timeout, this,
            [this] { close(QStringLiteral("nothing arrived for %1 s").arg(m_limits.idleMs / 1000.0)); });
    connect(m_socket, &QTcpSocket::readyRead, this, &PrintConnection::readJobs);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        if (m_closing)
            return;
        // What arrived before the close still counts.
        readJobs();
        // readJobs() may have closed the connection itself, and close() has then already logged
        // the reason and emitted finished().
        if (m_closing)
            return;
        m_closing = true;
        m_idle->stop();
        if (const auto cut = m_reader.unfinishedJob()) {
            const QString when = cut->size < 0
                ? QStringLiteral("before its size line")
                : QStringLiteral("after %1 of %2 bytes").arg(cut->received).arg(cut->size);
            m_dm.log().warning(QStringLiteral("%1 from %2: dropped, the device closed the connection %3")
                                   .arg(cut->command, m_peer, when));
        }
        emit finished();
    });
    m_idle->start(m_limits.idleMs);
    // Bytes may have come in before readyRead was connected.
    readJobs();
}

void PrintConnection::stop()
{
    if (m_socket && !m_closing)
        close(QStringLiteral("the print server stops"));
    else if (!m_socket)
        emit finished();
}

void PrintConnection::close(const QString& why)
{
    if (m_closing)
        return;
    // Set before abort(), which can emit disconnected at once; the lambda in start() would
    // otherwise run and emit finished() a second time.
    m_closing = true;
    m_idle->stop();
    m_dm.log().warning(QStringLiteral("Connection from %1 closed: %2").arg(m_peer, why));
    m_socket->abort();
    emit finished();
}

void PrintConnection::readJobs()
{
    if (m_closing)
        return;
    m_idle->start(m_limits.idleMs);
    m_reader.feed(m_socket->readAll());
    // One read can bring several jobs, or only part of one, so the loop runs until the reader has
    // no further event.
    while (std::optional<PrintJobReader::Event> e = m_reader.next()) {
        using Kind = PrintJobReader::Event::Kind;
        if (e->kind == Kind::Failure) {
            close(e->reason);
            return;
        }
        const QString command = e->job.command->name;
        // An empty job gets no reply, and the connection stays open for the next one.
        if (e->kind == Kind::EmptyJob) {
            m_dm.log().warning(QStringLiteral("%1 from %2: dropped, the size is %3").arg(command, m_peer).arg(e->size));
            continue;
        }
        m_dm.log().add(QStringLiteral("%1 from %2: %3 bytes received").arg(command, m_peer).arg(e->size));
        // The reply goes out before the job prints.
        m_socket->write(printReply(e->size));
        // write() only fills the socket's buffer, and the event loop that would send it may not
        // run again until the handler returns.
        m_socket->flush();
        // Printing time does not count as silence from the device; the timer starts afresh after
        // the job.
        m_idle->stop();
        const bool ok = m_handler.handle(e->job, m_peer);
        if (!ok) {
            close(QStringLiteral("the job failed"));
            return;
        }
        m_idle->start(m_limits.idleMs);
    }
}

} // namespace vl::print
