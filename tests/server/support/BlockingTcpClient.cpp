/*
 * Exchanges length-prefixed frames with the server over one blocking socket. Calls and
 * authentication each send one frame and take the next one received as their reply, so replies are
 * matched by order alone. Received bytes gather in m_buffer until a whole frame is there.
 * connectTo must come before any sending or reading, as it creates the socket.
 */
#include "BlockingTcpClient.h"

#include "transport/FrameCodec.h"

#include "records/Zlib.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QtEndian>

namespace vl::test {

using server::FrameCodec;

BlockingTcpClient::BlockingTcpClient(int timeoutMs)
    : m_timeoutMs(timeoutMs)
{
}

BlockingTcpClient::~BlockingTcpClient() = default;

bool BlockingTcpClient::connectTo(quint16 port)
{
    m_socket = std::make_unique<QTcpSocket>();
    m_socket->connectToHost(QHostAddress::LocalHost, port);
    return m_socket->waitForConnected(m_timeoutMs);
}

QString BlockingTcpClient::error() const
{
    return m_socket ? m_socket->errorString() : QString();
}

void BlockingTcpClient::sendRaw(const QByteArray& bytes)
{
    m_socket->write(bytes);
    m_socket->waitForBytesWritten(m_timeoutMs);
}

void BlockingTcpClient::sendFrame(const QByteArray& payload)
{
    sendRaw(FrameCodec::encodeFrame(payload));
}

std::optional<BlockingTcpClient::Frame> BlockingTcpClient::readFrame()
{
    for (;;) {
        // The frame head is a flag byte and a little-endian 32-bit length: a 3-byte payload starts
        // 00 03 00 00 00 and makes 8 bytes in all.
        if (m_buffer.size() >= 5) {
            const quint32 length = qFromLittleEndian<quint32>(m_buffer.constData() + 1);
            if (m_buffer.size() >= 5 + qsizetype(length)) {
                Frame frame;
                frame.compressed = (m_buffer.at(0) & 1) != 0;
                frame.payload = m_buffer.sliced(5, length);
                // The length counts the bytes as sent, so the payload is cut out before it is
                // inflated.
                if (frame.compressed)
                    frame.payload = records::inflateZlib(frame.payload);
                // Bytes of a following frame stay for the next call.
                m_buffer.remove(0, 5 + length);
                return frame;
            }
        }
        if (!m_socket->bytesAvailable() && !m_socket->waitForReadyRead(m_timeoutMs))
            return std::nullopt;
        m_buffer += m_socket->readAll();
    }
}

std::optional<BlockingTcpClient::Reply> BlockingTcpClient::call(const QString& method, const QStringList& args,
                                                                const QByteArray& stream)
{
    sendFrame(FrameCodec::encodeRequest(method, args, stream));
    return readReply();
}

std::optional<BlockingTcpClient::Reply> BlockingTcpClient::authenticate(const QByteArray& key)
{
    sendFrame("AUTH\t" + key);
    return readReply();
}

std::optional<BlockingTcpClient::Reply> BlockingTcpClient::readReply()
{
    const std::optional<Frame> frame = readFrame();
    if (!frame)
        return std::nullopt;
    const std::optional<FrameCodec::Reply> reply = FrameCodec::decodeReply(frame->payload);
    if (!reply)
        return std::nullopt;
    return Reply{reply->ok, reply->data, frame->compressed};
}

bool BlockingTcpClient::closedByPeer()
{
    if (m_socket->state() == QAbstractSocket::UnconnectedState)
        return true;
    // Reading on keeps late frames for readFrame. The loop ends on a close or a quiet timeout, and
    // the state then tells which.
    while (m_socket->waitForReadyRead(m_timeoutMs))
        m_buffer += m_socket->readAll();
    return m_socket->state() == QAbstractSocket::UnconnectedState;
}

} // namespace vl::test
