/*
 * Serves print connections on a worker thread with blocking socket calls. The constructor starts
 * run() and waits for the port it passes back through a promise; the destructor raises m_stop and
 * joins. Connections are handled one after another, and m_lock guards the job list that run()
 * fills and jobs() copies.
 */
#include "LoopbackPrintServer.h"

#include "printjob/PrintJobWire.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <future>
#include <memory>

namespace vl::test {

namespace {

constexpr int kPollMs = 20;

} // namespace

LoopbackPrintServer::LoopbackPrintServer(Mode mode)
    : m_mode(mode)
{
    std::promise<quint16> ready;
    std::future<quint16> port = ready.get_future();
    m_thread = std::thread([this, &ready] { run(ready); });
    m_port = port.get();
}

LoopbackPrintServer::~LoopbackPrintServer()
{
    m_stop = true;
    m_thread.join();
}

std::vector<print::PrintJobReader::Job> LoopbackPrintServer::jobs() const
{
    std::lock_guard guard(m_lock);
    return m_jobs;
}

void LoopbackPrintServer::run(std::promise<quint16>& ready)
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    ready.set_value(server.serverPort());
    // Sockets kept here close only when run() returns, so a stalled client sees a live connection
    // rather than a disconnect.
    std::vector<std::unique_ptr<QTcpSocket>> stalled;
    while (!m_stop) {
        if (!server.waitForNewConnection(kPollMs))
            continue;
        std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        print::PrintJobReader reader;
        bool open = true;
        while (open && !m_stop) {
            if (!socket->waitForReadyRead(kPollMs)) {
                // A plain timeout also gives false, so the state tells an idle client from one
                // that has gone.
                open = socket->state() == QAbstractSocket::ConnectedState;
                continue;
            }
            reader.feed(socket->readAll());
            while (auto e = reader.next()) {
                if (e->kind != print::PrintJobReader::Event::Kind::Job)
                    continue;
                {
                    // Stored before the reply is written, so a client that has its reply finds the
                    // job in jobs().
                    std::lock_guard guard(m_lock);
                    m_jobs.push_back(e->job);
                }
                if (m_mode == Mode::Stall) {
                    open = false;
                    break;
                }
                socket->write(print::printReply(e->size));
                // No event loop runs on this thread, so the bytes are pushed out here, for up to
                // 20 * 50 = 1000 ms.
                socket->waitForBytesWritten(kPollMs * 50);
            }
        }
        if (m_mode == Mode::Stall)
            stalled.push_back(std::move(socket)); // kept open, never answered
    }
}

} // namespace vl::test
