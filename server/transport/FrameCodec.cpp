/*
 * Encoding builds whole frames and payloads in one go, while decoding is incremental: feed()
 * collects bytes and next() cuts one frame at a time off the front of the buffer. Inflating and
 * splitting a payload are separate static steps that touch no decoder state. An error is final: it
 * empties the buffer, and from then on feed() drops what it is given.
 */
#include "transport/FrameCodec.h"

#include "records/WireError.h"
#include "records/Zlib.h"

#include <QtEndian>

namespace vl::server {

namespace {

constexpr char kCompressed = 0x01;
constexpr qsizetype kHeaderSize = 5;

} // namespace

FrameCodec::FrameCodec(qint64 maxPayload)
    : m_maxPayload(maxPayload)
{
}

void FrameCodec::limitByFirstLine(std::function<qint64(QByteArrayView)> limitFor)
{
    m_limitFor = std::move(limitFor);
}

QByteArray FrameCodec::encodeFrame(const QByteArray& payload)
{
    // Exactly 1024 bytes still go out plain; 1025 are compressed.
    const bool compress = payload.size() > kCompressAbove;
    const QByteArray body = compress ? records::compressZlib(payload) : payload;
    QByteArray frame(kHeaderSize, Qt::Uninitialized);
    frame[0] = compress ? kCompressed : char(0);
    // The length is that of the body as sent, after compression. A plain payload of 300 bytes gets
    // the header 00 2C 01 00 00.
    qToLittleEndian<quint32>(static_cast<quint32>(body.size()), frame.data() + 1);
    frame.append(body);
    return frame;
}

QByteArray FrameCodec::encodeReply(bool ok, const QByteArray& streamOrError)
{
    return (ok ? QByteArray(1, '\0') : QByteArray(1, '\1')) + streamOrError;
}

// Nothing is escaped: a tab inside an argument would be decoded as two arguments, and a line feed
// would end the line early.
QByteArray FrameCodec::encodeRequest(const QString& method, const QStringList& args, const QByteArray& stream)
{
    QStringList fields{method};
    fields.append(args);
    return fields.join(QLatin1Char('\t')).toUtf8() + '\n' + stream;
}

std::optional<FrameCodec::Request> FrameCodec::decodeRequest(const QByteArray& payload)
{
    // Only the first line feed counts; the stream after it may hold more.
    const qsizetype end = payload.indexOf('\n');
    if (end < 0)
        return std::nullopt;
    const QByteArray line = payload.first(end);
    const QString text = QString::fromUtf8(line);
    // fromUtf8() replaces invalid bytes instead of failing, so the text is encoded again and
    // compared with what came.
    if (text.toUtf8() != line)
        return std::nullopt;
    // split() yields at least one field, even for an empty line, so takeFirst() has something to
    // take.
    QStringList fields = text.split(QLatin1Char('\t'));
    Request request;
    request.method = fields.takeFirst();
    request.args = fields;
    request.stream = payload.sliced(end + 1);
    return request;
}

std::optional<FrameCodec::Reply> FrameCodec::decodeReply(const QByteArray& payload)
{
    if (payload.isEmpty() || (payload.at(0) != '\0' && payload.at(0) != '\1'))
        return std::nullopt;
    return Reply{payload.at(0) == '\0', payload.sliced(1)};
}

void FrameCodec::feed(const QByteArray& bytes)
{
    if (!failed())
        m_buffer.append(bytes);
}

FrameCodec::Payload FrameCodec::payloadOf(const Frame& frame, qint64 maxPayload)
{
    if (!frame.compressed)
        return {frame.payload, {}};
    try {
        return {records::inflateZlib(frame.payload, maxPayload), {}};
    } catch (const records::WireError& e) {
        return {{}, e.message()};
    }
}

std::optional<FrameCodec::Frame> FrameCodec::next()
{
    if (failed() || m_buffer.size() < kHeaderSize)
        return std::nullopt;
    const char flags = m_buffer.at(0);
    const quint32 length = qFromLittleEndian<quint32>(m_buffer.constData() + 1);
    if ((flags & ~kCompressed) != 0) {
        m_error = QStringLiteral("unknown frame flags %1").arg(int(static_cast<unsigned char>(flags)));
        m_buffer.clear();
        return std::nullopt;
    }
    qint64 limit = m_maxPayload;
    if (m_limitFor && !(flags & kCompressed)) {
        // next() runs again as more of the same frame arrives; keeping the answer asks limitFor
        // once per frame.
        if (!m_lineLimit) {
            // Cut to the announced length, so that a line feed belonging to the following frame is
            // not taken for this one's.
            const QByteArrayView arrived = QByteArrayView(m_buffer)
                                               .sliced(kHeaderSize)
                                               .first(qMin(m_buffer.size() - kHeaderSize, qsizetype(length)));
            const qsizetype end = arrived.indexOf('\n');
            // A line of 8 bytes that is allowed 1000 gives 8 + 1 + 1000 = 1009 bytes of payload.
            if (end >= 0)
                m_lineLimit = end + 1 + m_limitFor(arrived.first(end));
        }
        if (m_lineLimit)
            limit = qMin(limit, *m_lineLimit);
    }
    // Checked before waiting for the payload, so an oversized frame fails on its header or first
    // line instead of being collected first.
    if (length > limit) {
        m_error = QStringLiteral("frame of %1 bytes is over the limit of %2 bytes").arg(length).arg(limit);
        m_buffer.clear();
        return std::nullopt;
    }
    if (m_buffer.size() < kHeaderSize + qsizetype(length))
        return std::nullopt;
    Frame frame{(flags & kCompressed) != 0, m_buffer.sliced(kHeaderSize, length)};
    m_buffer.remove(0, kHeaderSize + length);
    // The limit belonged to the frame just removed; the next one brings its own line.
    m_lineLimit.reset();
    return frame;
}

} // namespace vl::server
