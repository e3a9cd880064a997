#pragma once

// The print server's listener: every local IPv4 address on its port, each
// accepted connection served by a PrintConnection on a thread of its own.
// The limits and the allowed clients are read from the settings for every
// new connection. Lives on the main thread.

#include "PrintConnection.h"
#include "PrintServerSettings.h"

#include <QTcpServer>

#include <optional>
#include <vector>

class QThread;

namespace vl::print {

class PrintJobHandler;
class TDM;

class PrintListener : public QTcpServer {
    Q_OBJECT
public:
    PrintListener(TDM& dm, PrintJobHandler& handler, QObject* parent = nullptr);
    ~PrintListener() override;

    // Tests shorten the wait for a silent peer.
    void setIdleMs(int idleMs) { m_idleMs = idleMs; }

    // Stops listening, ends every connection (a job being printed finishes
    // first) and waits for their threads.
    void shutDown();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Running {
        QThread* thread;
        PrintConnection* connection;
    };

    void reap(QThread* thread);
    // Warns of the list's bad entries once for each new text of the list.
    PeerFilter allowedPeers(const PrintServerSettings& settings);

    TDM& m_dm;
    PrintJobHandler& m_handler;
    int m_idleMs = 30000;
    std::vector<Running> m_running;
    // The ALLOWEDCLIENTS text of the connection before: the settings are
    // read for every connection, a bad entry is told once per change.
    std::optional<QString> m_lastClients;
};

} // namespace vl::print
