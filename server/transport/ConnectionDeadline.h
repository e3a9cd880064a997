#pragma once

// The one deadline a connection runs against (ConnectionLimits): its request
// head, or the AUTH frame, must be whole in time, counted from the first
// byte (later bytes of the same head do not extend it); an idle connection,
// or a body that stopped coming, must show activity in time, counted from
// the last. While the server owes the peer an answer nothing is counted.
//
// A child of its connection's socket, on the socket's thread.

#include "transport/ConnectionLimits.h"

#include <QObject>
#include <QTimer>

namespace vl::server {

class ConnectionDeadline : public QObject {
    Q_OBJECT
public:
    enum class Kind { None, Head, Idle };

    ConnectionDeadline(const ConnectionLimits& limits, QObject* parent);

    // Starts the head deadline unless it is running already.
    void awaitHead();
    // Starts the idle deadline again.
    void awaitActivity();
    void suspend();

    Kind kind() const { return m_kind; }

signals:
    void expired(vl::server::ConnectionDeadline::Kind kind);

private:
    ConnectionLimits m_limits;
    QTimer m_timer;
    Kind m_kind = Kind::None;
};

} // namespace vl::server
