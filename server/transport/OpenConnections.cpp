#include "transport/OpenConnections.h"

#include "transport/ThrottledLog.h"

#include <QAbstractSocket>

#include <memory>
#include <utility>

namespace vl::server {

OpenConnections::OpenConnections(int limit, ThrottledLog& refusals)
    : m_limit(limit)
    , m_refusals(refusals)
{
}

bool OpenConnections::admit(QAbstractSocket& socket, const QString& origin)
{
    if (m_open >= m_limit) {
        m_refusals.warning([origin, open = m_open] {
            return QStringLiteral("%1: connection refused: %2 connections are open, the most [SERVER] "
                                  "MAXCONNECTIONS allows")
                .arg(origin)
                .arg(open);
        });
        return false;
    }
    ++m_open;
    // Whichever comes first gives the handle back: a socket the HTTP server
    // keeps after its peer left has closed its handle already.
    auto counted = std::make_shared<bool>(true);
    const auto release = [this, counted] {
        if (std::exchange(*counted, false))
            --m_open;
    };
    QObject::connect(&socket, &QAbstractSocket::disconnected, &socket, release);
    QObject::connect(&socket, &QObject::destroyed, release);
    return true;
}

} // namespace vl::server
