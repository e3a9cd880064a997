#pragma once

// The one deadline a connection runs against (ConnectionLimits): its request
// head, or the AUTH frame, must be whole in time, counted from the first
// byte (later bytes of the same head do not extend it); a request body, or a
// frame after AUTH, must keep coming at the floor rate after the grace,
// counted from its first byte; an idle connection must show activity in
// time, counted from the last. While the server owes the peer an answer
// nothing is counted.
//
// A child of its connection's socket, on the socket's thread.

#include "transport/ConnectionLimits.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace vl::server {

class ConnectionDeadline : public QObject {
    Q_OBJECT
public:
    enum class Kind { None, Head, Body, Idle };

    ConnectionDeadline(const ConnectionLimits& limits, QObject* parent);

    // Starts the head deadline unless it is running already.
    void awaitHead();
    // received bytes of the body under way have come: starts its clock
    // unless it is running already, and moves the deadline to what they earn.
    void awaitBody(qint64 received);
    // Starts the idle deadline again.
    void awaitActivity();
    void suspend();

    Kind kind() const { return m_kind; }
    // Since the body under way began to come.
    std::chrono::milliseconds bodyElapsed() const { return std::chrono::milliseconds(m_bodyClock.elapsed()); }

signals:
    void expired(vl::server::ConnectionDeadline::Kind kind);

private:
    ConnectionLimits m_limits;
    QTimer m_timer;
    QElapsedTimer m_bodyClock;
    Kind m_kind = Kind::None;
};

} // namespace vl::server
