// The bytes of one TCP transport connection: frames through the codec as
// the network delivers them, the first frame as the AUTH frame, the others
// as requests. No frame over the limit may come out, splitting the bytes
// must not change the frames, and a request that decodes must encode back
// to the same payload.

#include "FuzzFailure.h"
#include "FuzzInput.h"
#include "FuzzTargets.h"

#include "ApiKey.h"
#include "transport/FrameCodec.h"

#include <vector>

namespace vl::fuzz {

namespace {

using vl::server::FrameCodec;

std::vector<QByteArray> drain(FrameCodec& codec, qint64 maxPayload)
{
    std::vector<QByteArray> frames;
    while (const std::optional<QByteArray> frame = codec.next()) {
        expect(frame->size() <= maxPayload, "a frame over the limit came out");
        frames.push_back(*frame);
    }
    if (codec.failed())
        expect(!codec.error().isEmpty(), "a broken frame without a message");
    return frames;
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
    const std::vector<QByteArray> frames = drain(whole, maxPayload);

    FrameCodec pieces(maxPayload);
    std::vector<QByteArray> again;
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        pieces.feed(bytes.mid(at, piece));
        for (const QByteArray& f : drain(pieces, maxPayload))
            again.push_back(f);
    }
    expect(again == frames, "the frames depend on how the bytes were split");
    expect(pieces.failed() == whole.failed(), "a broken stream depends on how the bytes were split");

    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (i == 0)
            authenticate(frames[i]);
        else
            serve(frames[i]);
    }
}

} // namespace vl::fuzz
