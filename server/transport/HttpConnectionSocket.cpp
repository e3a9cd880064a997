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

void HttpConnectionSocket::pauseReading()
{
    m_readingPaused = true;
    // Qt stops reading from the network while its buffer holds its size,
    // and starts again only in readData() (held off below) or when the size
    // changes.
    setReadBufferSize(1);
}

void HttpConnectionSocket::readUpTo(qint64 limit)
{
    m_readingPaused = false;
    // Qt may have stopped reading when its buffer reached the old size; a
    // new size turns reading on again unless the buffer holds that much.
    setReadBufferSize(0);
    setReadBufferSize(limit);
}

qint64 HttpConnectionSocket::readData(char* data, qint64 maxSize)
{
    // The buffered socket's own readData() only turns reading from the
    // network back on, once the HTTP server has taken what was buffered.
    if (m_readingPaused)
        return 0;
    return QTcpSocket::readData(data, maxSize);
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
