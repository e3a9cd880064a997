#pragma once

// The socket of one HTTP connection. It outlives its peer until every
// request it received whole has been answered: the HTTP server deletes a
// socket as soon as the peer hangs up, yet answers a remote call that is
// still running on a worker through the socket it kept, which would then be
// gone. A deletion asked for while an answer is owed waits for that answer
// (at most kLongestWait, so a request the HTTP server never answers cannot
// keep a socket for ever).
//
// Its reading from the network can be paused, or limited to a number of
// bytes held unread (HttpConnectionGuard regulates it): the HTTP server
// reads every request it holds at once, and a peer that sends requests
// faster than it reads their answers would otherwise make the server hold
// all those answers. Unread, the requests wait in the system's buffers and
// TCP slows the peer down.
//
// Lives on the thread of the HTTP server.

#include <QTcpSocket>

#include <chrono>

namespace vl::server {

class HttpConnectionSocket : public QTcpSocket {
    Q_OBJECT
public:
    static constexpr std::chrono::minutes kLongestWait{60};

    explicit HttpConnectionSocket(QObject* parent = nullptr);

    // The number of requests received whole so far (counted by the framer).
    void setRequestsReceived(qint64 count);
    qint64 answersOwed() const { return m_received - m_answered; }

    // Reads nothing more from the network until readUpTo().
    void pauseReading();
    // Reads from the network while fewer than limit bytes are held unread
    // (0: no limit).
    void readUpTo(qint64 limit);

protected:
    bool event(QEvent* e) override;
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 len) override;

private:
    void deleteWhenFree();

    qint64 m_received = 0;
    qint64 m_answered = 0; // status lines written, one per answer
    bool m_deleteAsked = false;
    bool m_readingPaused = false;
};

} // namespace vl::server
