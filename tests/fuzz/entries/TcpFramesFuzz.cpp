// The bytes of one TCP transport connection: frames through the codec as
// the network delivers them, each inflated, the first as the AUTH frame,
// the others as requests. No payload over the limit may come out, splitting
// the bytes must not change the payloads, and a request that decodes must
// encode back to the same payload.

#include "FuzzFailure.h"
#include "FuzzInput.h"
#include "FuzzTargets.h"

#include "remote/ApiKey.h"
#include "transport/FrameCodec.h"

#include <vector>

namespace vl::fuzz {

namespace {

using vl::server::FrameCodec;

// The payloads of the frames the codec yields, each inflated as the
// transport does; a broken frame or payload ends the connection (broken).
std::vector<QByteArray> drain(FrameCodec& codec, qint64 maxPayload, bool& broken)
{
    std::vector<QByteArray> payloads;
    while (!broken) {
        const std::optional<FrameCodec::Frame> frame = codec.next();
        if (!frame)
            break;
        const FrameCodec::Payload payload = FrameCodec::payloadOf(*frame, maxPayload);
        if (!payload.error.isEmpty()) {
            broken = true;
            break;
        }
        expect(payload.bytes.size() <= maxPayload, "a payload over the limit came out");
        payloads.push_back(payload.bytes);
    }
    if (codec.failed()) {
        expect(!codec.error().isEmpty(), "a broken frame without a message");
        broken = true;
    }
    return payloads;
}

void authenticate(const QByteArray& payload)
{
    static const vl::server::ApiKey key(QStringLiteral("fuzz-key-7f3a"));
    const QByteArrayView prefix("AUTH\t");
    if (payload.startsWith(prefix))
        key.matches(QByteArrayView(payload).sliced(prefix.size()));
}

void serve(const QByteArray& payload)
{
    if (const std::optional<FrameCodec::Request> request = FrameCodec::decodeRequest(payload))
        expect(FrameCodec::encodeRequest(request->method, request->args, request->stream) == payload,
               "a decoded request does not encode back to its payload");
    if (const std::optional<FrameCodec::Reply> reply = FrameCodec::decodeReply(payload))
        expect(FrameCodec::encodeReply(reply->ok, reply->data) == payload,
               "a decoded reply does not encode back to its payload");
}

} // namespace

void fuzzTcpFrames(const QByteArray& input)
{
    FuzzInput in(input);
    const qint64 maxPayload = 1 + qint64(in.byte()) * 64;
    const qsizetype piece = 1 + in.choose(13);
    const QByteArray bytes = in.rest();

    FrameCodec whole(maxPayload);
    whole.feed(bytes);
    bool wholeBroken = false;
    const std::vector<QByteArray> frames = drain(whole, maxPayload, wholeBroken);

    FrameCodec pieces(maxPayload);
    bool piecesBroken = false;
    std::vector<QByteArray> again;
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        pieces.feed(bytes.mid(at, piece));
        for (const QByteArray& f : drain(pieces, maxPayload, piecesBroken))
            again.push_back(f);
    }
    expect(again == frames, "the frames depend on how the bytes were split");
    expect(piecesBroken == wholeBroken, "a broken stream depends on how the bytes were split");

    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (i == 0)
            authenticate(frames[i]);
        else
            serve(frames[i]);
    }
}

} // namespace vl::fuzz
