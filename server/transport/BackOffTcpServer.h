#pragma once

// A listener that accepts its connections itself, so that accepting that
// fails, as it does when the process has no file handle left, pauses it
// instead of spinning: Qt's own accepting retries at once for as long as a
// connection waits, taking a whole core while the devices time out. The
// failure is logged once; accepting resumes after a pause that doubles while
// it keeps failing (up to kLongestPause), and the end of the episode (every
// waiting connection accepted) is logged too. Connections reach
// incomingConnection() and newConnection() as with any QTcpServer.
//
// Listen and stop with startListening() and stopListening(), not listen()
// and close(). Lives on the thread of its event loop.

#include <QTcpServer>
#include <QTimer>

#include <chrono>
#include <memory>

class QSocketNotifier;

namespace vl {
class ServerLog;
} // namespace vl

namespace vl::server {

class BackOffTcpServer : public QTcpServer {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kFirstPause{250};
    static constexpr std::chrono::milliseconds kLongestPause{std::chrono::seconds(8)};

    // what names the listener in the log ("HTTP", "TCP transport"); log must
    // outlive the listener.
    BackOffTcpServer(QString what, ServerLog& log, QObject* parent = nullptr);
    ~BackOffTcpServer() override;

    // On failure errorString() tells why.
    bool startListening(const QHostAddress& address, quint16 port);
    void stopListening();

    // Keeps Qt's own accepting off, which taking a connection turns on.
    QTcpSocket* nextPendingConnection() override;

private:
    void acceptWaiting();
    void failed(int error);

    QString m_what;
    ServerLog& m_log;
    std::unique_ptr<QSocketNotifier> m_waiting; // a connection waits to be accepted
    QTimer m_resume;
    std::chrono::milliseconds m_pause = kFirstPause;
    bool m_failing = false;
};

} // namespace vl::server
