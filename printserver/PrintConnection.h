#pragma once

// One device connection, served on a thread of its own: it checks the peer,
// reads jobs with a PrintJobReader, replies to each before printing it and
// hands it to the PrintJobHandler. It closes on the peer's close, a failed
// job, a reader failure (logged, no reply) or a read that waits longer than
// the idle limit (logged). Lives on its thread from start() to finished().

#include "PeerFilter.h"

#include "printjob/PrintJobReader.h"

#include <QObject>

class QTcpSocket;
class QTimer;

namespace vl::print {

class PrintJobHandler;
class TDM;

class PrintConnection : public QObject {
    Q_OBJECT
public:
    struct Limits {
        PrintJobReader::Limits reader;
        int idleMs = 30000;
    };

    PrintConnection(qintptr descriptor, TDM& dm, PrintJobHandler& handler, PeerFilter peers, Limits limits);
    ~PrintConnection() override;

public slots:
    // Takes the socket over; call on the connection's thread.
    void start();
    // Ends the connection now (from any thread, queued).
    void stop();

signals:
    void finished();

private:
    void readJobs();
    void close(const QString& why);

    qintptr m_descriptor;
    TDM& m_dm;
    PrintJobHandler& m_handler;
    PeerFilter m_peers;
    Limits m_limits;
    PrintJobReader m_reader;
    QTcpSocket* m_socket = nullptr;
    QTimer* m_idle = nullptr;
    QString m_peer;
    bool m_closing = false;
};

} // namespace vl::print
