#include "transport/HttpConnectionSocket.h"

#include <QEvent>
#include <QTimer>

#include <cstring>

namespace vl::server {

HttpConnectionSocket::HttpConnectionSocket(QObject* parent)
    : QTcpSocket(parent)
{
}

void HttpConnectionSocket::setRequestsReceived(qint64 count)
{
    m_received = count;
}

bool HttpConnectionSocket::event(QEvent* e)
{
    if (e->type() == QEvent::DeferredDelete && answersOwed() > 0) {
        if (!m_deleteAsked) {
            m_deleteAsked = true;
            QTimer::singleShot(kLongestWait, this, [this] {
                m_answered = m_received;
                deleteLater();
            });
        }
        return true;
    }
    return QTcpSocket::event(e);
}

qint64 HttpConnectionSocket::writeData(const char* data, qint64 len)
{
    // Every answer begins with its status line, written on its own.
    if (len >= 7 && std::memcmp(data, "HTTP/1.", 7) == 0 && answersOwed() > 0) {
        ++m_answered;
        deleteWhenFree();
    }
    return QTcpSocket::writeData(data, len);
}

void HttpConnectionSocket::deleteWhenFree()
{
    if (m_deleteAsked && answersOwed() == 0)
        deleteLater(); // after the HTTP server is done writing this answer
}

} // namespace vl::server
