#pragma once

// Framing of the TCP transport. A frame is 1 flag byte (bit 0: the payload
// is zlib-compressed, done when it is over 1024 bytes), a 4-byte
// little-endian length and the payload as sent. A request payload is one
// UTF-8 line "Method<TAB>arg1<TAB>arg2\n" followed by the stream bytes; a
// reply payload is a status byte (0 ok, 1 error) followed by the stream or
// the UTF-8 error text. The first frame of a connection is "AUTH<TAB>key".
//
// Pure logic: the decoder is fed the bytes a socket delivers, in order, and
// yields frames as sent; payloadOf() inflates one, on any thread (a large
// one takes a while, so the transport does it off the thread of its
// listeners).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vl::server {

class FrameCodec {
public:
    static constexpr qsizetype kCompressAbove = 1024;

    // maxPayload: the largest payload accepted, as sent and once inflated.
    explicit FrameCodec(qint64 maxPayload);
    // For the frames not yet taken.
    void setMaxPayload(qint64 maxPayload) { m_maxPayload = maxPayload; }
    qint64 maxPayload() const { return m_maxPayload; }
    // From now on a frame sent as it is (not compressed) is held, as soon as
    // its first line has come, to that line, its end and limitFor(the line)
    // bytes: the rest of a frame announced longer is never read. A compressed
    // frame's line is known only once inflated; the general limit holds it.
    void limitByFirstLine(std::function<qint64(QByteArrayView line)> limitFor);

    static QByteArray encodeFrame(const QByteArray& payload);
    static QByteArray encodeReply(bool ok, const QByteArray& streamOrError);
    static QByteArray encodeRequest(const QString& method, const QStringList& args, const QByteArray& stream);

    struct Request {
        QString method;
        QStringList args;
        QByteArray stream;
    };
    // nullopt when the payload has no line end or the line is not UTF-8.
    static std::optional<Request> decodeRequest(const QByteArray& payload);

    struct Reply {
        bool ok = false;
        QByteArray data;
    };
    static std::optional<Reply> decodeReply(const QByteArray& payload);

    // A frame as sent.
    struct Frame {
        bool compressed = false;
        QByteArray payload;
    };
    // A frame's payload as its sender meant it; error tells why there is none.
    struct Payload {
        QByteArray bytes;
        QString error; // empty when bytes hold the payload
    };
    // Inflates a compressed payload; a corrupt one, or one inflating beyond
    // maxPayload, is an error. Thread-safe.
    static Payload payloadOf(const Frame& frame, qint64 maxPayload);

    // Appends bytes received; then take frames with next() until it returns
    // nullopt. A frame over the limit or unknown flags put the decoder in
    // error (it then yields nothing more).
    void feed(const QByteArray& bytes);
    std::optional<Frame> next();
    bool failed() const { return !m_error.isEmpty(); }
    // Bytes received of a frame not yet whole (its header included).
    qint64 pendingBytes() const { return m_buffer.size(); }
    const QString& error() const { return m_error; }

private:
    qint64 m_maxPayload;
    std::function<qint64(QByteArrayView)> m_limitFor;
    std::optional<qint64> m_lineLimit; // limitFor's answer for the frame at the buffer's start
    QByteArray m_buffer;
    QString m_error;
};

} // namespace vl::server
