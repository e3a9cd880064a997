/*
 * Writes HTTP requests as plain bytes on one kept connection and reads each response with blocking
 * waits. The request methods all end in raw, which connects if needed, writes, and hands over to
 * readResponse. The socket is dropped when no response head arrives or the server announces a
 * close, and the next request then opens a new one. Failures are reported in the result's error
 * text.
 */
#include "BlockingHttpClient.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace vl::test {

QByteArray HttpResult::header(QByteArrayView name) const
{
    // The first match wins when a header is repeated.
    for (const auto& [key, value] : headers)
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

BlockingHttpClient::BlockingHttpClient(quint16 port, int timeoutMs)
    : m_port(port)
    , m_timeoutMs(timeoutMs)
{
}

// Defined here because destroying the unique_ptr needs the complete QTcpSocket, which the header
// only declares.
BlockingHttpClient::~BlockingHttpClient() = default;

bool BlockingHttpClient::connectIfNeeded(HttpResult& result)
{
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
        return true;
    m_socket = std::make_unique<QTcpSocket>();
    m_socket->connectToHost(QHostAddress::LocalHost, m_port);
    if (!m_socket->waitForConnected(m_timeoutMs)) {
        result.error = m_socket->errorString();
        return false;
    }
    return true;
}

HttpResult BlockingHttpClient::request(const QByteArray& verb, const QByteArray& target, const QByteArray& body,
                                       const QList<QByteArray>& extraHeaders)
{
    QByteArray bytes = verb + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(m_port) + "\r\n";
    for (const QByteArray& h : extraHeaders)
        bytes += h + "\r\n";
    // A POST without a body still sends Content-Length: 0, which tells the server not to wait for
    // one.
    if (!body.isEmpty() || verb == "POST")
        bytes +=
            "Content-Type: application/octet-stream\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    bytes += "\r\n" + body;
    return raw(bytes);
}

HttpResult BlockingHttpClient::call(const QByteArray& verb, const QByteArray& target, const QByteArray& key,
                                    const QByteArray& body)
{
    return request(verb, target, body, {"Authorization: Bearer " + key});
}

HttpResult BlockingHttpClient::raw(const QByteArray& bytes)
{
    HttpResult result;
    if (!connectIfNeeded(result))
        return result;
    m_socket->write(bytes);
    // The wait also returns false when nothing is left to write, so only bytes still pending count
    // as a failure.
    if (!m_socket->waitForBytesWritten(m_timeoutMs) && m_socket->bytesToWrite() > 0) {
        result.error = m_socket->errorString();
        return result;
    }
    return readResponse();
}

HttpResult BlockingHttpClient::readResponse()
{
    HttpResult result;
    QByteArray buffer;
    qsizetype headEnd = -1;
    while ((headEnd = buffer.indexOf("\r\n\r\n")) < 0) {
        // Data already buffered is taken first, since waiting would block for new data. The
        // timeout applies to each wait, not to the whole response.
        if (!m_socket->bytesAvailable() && !m_socket->waitForReadyRead(m_timeoutMs)) {
            result.error = QStringLiteral("no response head: ") + m_socket->errorString();
            m_socket.reset();
            return result;
        }
        buffer += m_socket->readAll();
    }
    const QList<QByteArray> lines = buffer.first(headEnd).split('\n');
    const QList<QByteArray> statusLine = lines.front().trimmed().split(' ');
    // "HTTP/1.1 200 OK" gives 200; a line without a numeric second part gives 0.
    result.status = statusLine.size() > 1 ? statusLine.at(1).toInt() : 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            result.headers.append({line.first(colon).trimmed(), line.sliced(colon + 1).trimmed()});
    }
    // The reads for the head may already have brought in part of the body.
    QByteArray body = buffer.sliced(headEnd + 4);
    const QByteArray lengthText = result.header("Content-Length");
    if (!lengthText.isEmpty()) {
        const qsizetype length = lengthText.toLongLong();
        while (body.size() < length) {
            if (!m_socket->bytesAvailable() && !m_socket->waitForReadyRead(m_timeoutMs)) {
                // A short body keeps its status and the bytes that came, so callers must look at
                // error too.
                result.error = QStringLiteral("short body: ") + m_socket->errorString();
                break;
            }
            body += m_socket->readAll();
        }
    } else {
        // Without a length the body ends when the server closes or one timeout passes without
        // data.
        while (m_socket->waitForReadyRead(m_timeoutMs))
            body += m_socket->readAll();
        body += m_socket->readAll();
    }
    result.body = body;
    if (result.header("Connection").compare("close", Qt::CaseInsensitive) == 0)
        m_socket.reset();
    return result;
}

} // namespace vl::test
