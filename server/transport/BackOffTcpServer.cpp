/*
 * Connections are taken with accept4() when a notifier on the listening socket fires, and each
 * descriptor goes through incomingConnection(), so Qt's own accepting has to stay paused
 * throughout. An accept that fails switches the notifier off and starts a one-shot timer that
 * switches it on again. startListening() creates the notifier and stopListening() removes it; the
 * timer and the accept loop both check that it still exists.
 */
#include "transport/BackOffTcpServer.h"

#include "core/ServerLog.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>

#include <sys/socket.h>

namespace vl::server {

BackOffTcpServer::BackOffTcpServer(QString what, ServerLog& log, QObject* parent)
    : QTcpServer(parent)
    , m_what(std::move(what))
    , m_log(log)
{
    m_resume.setSingleShot(true);
    // The notifier reports a state, not an arrival, so a connection still waiting fires it as soon
    // as it is enabled; no new peer is needed for the retry.
    connect(&m_resume, &QTimer::timeout, this, [this] {
        if (m_waiting)
            m_waiting->setEnabled(true);
    });
}

// The notifier goes before the listening socket it watches.
BackOffTcpServer::~BackOffTcpServer() = default;

bool BackOffTcpServer::startListening(const QHostAddress& address, quint16 port)
{
    if (!listen(address, port))
        return false;
    // listen() has just turned Qt's accepting on. It is paused before the event loop runs again,
    // or two notifiers would compete for the same connections.
    pauseAccepting();
    m_waiting = std::make_unique<QSocketNotifier>(socketDescriptor(), QSocketNotifier::Read);
    connect(m_waiting.get(), &QSocketNotifier::activated, this, &BackOffTcpServer::acceptWaiting);
    return true;
}

void BackOffTcpServer::stopListening()
{
    // The timer and the notifier go before close(), so that neither acts on a descriptor that is
    // closed or already reused.
    m_resume.stop();
    m_waiting.reset();
    close();
}

QTcpSocket* BackOffTcpServer::nextPendingConnection()
{
    QTcpSocket* socket = QTcpServer::nextPendingConnection();
    if (isListening())
        pauseAccepting();
    return socket;
}

void BackOffTcpServer::acceptWaiting()
{
    // The listening socket does not block: accept until none waits.
    while (m_waiting && isListening()) {
        const int descriptor = ::accept4(static_cast<int>(socketDescriptor()), nullptr, nullptr, SOCK_CLOEXEC);
        if (descriptor >= 0) {
            incomingConnection(descriptor);
            // A slot may call stopListening() here, which is why the loop tests the notifier and
            // isListening() before every accept.
            emit newConnection();
            continue;
        }
        const int error = errno;
        // These concern a signal or one connection that died while waiting, not the process, so
        // the next accept is tried without a pause.
        if (error == EINTR || error == ECONNABORTED || error == EPROTO)
            continue;
        if (error != EAGAIN && error != EWOULDBLOCK)
            return failed(error);
        // Every waiting connection taken: a handle freed now and then
        // while they keep coming does not end the episode.
        if (std::exchange(m_failing, false)) {
            m_pause = kFirstPause;
            m_log.add(QStringLiteral("%1: connections are accepted again").arg(m_what));
        }
        return;
    }
}

void BackOffTcpServer::failed(int error)
{
    // Left enabled, the notifier would fire without end, since the connection that could not be
    // accepted is still waiting.
    m_waiting->setEnabled(false);
    if (!std::exchange(m_failing, true)) {
        m_log.error(QStringLiteral("%1: connections cannot be accepted: %2; trying again after pauses of up to %3 s")
                        .arg(m_what, qt_error_string(error))
                        .arg(std::chrono::duration_cast<std::chrono::seconds>(kLongestPause).count()));
    }
    m_resume.start(m_pause);
    // Successive failures wait 250, 500, 1000, 2000, 4000 and then 8000 ms, where the pause stays
    // until the queue has been emptied.
    m_pause = std::min(m_pause * 2, kLongestPause);
}

} // namespace vl::server
