/*
 * Pins down the bytes that FrameCodec writes and how it reads them back. A frame is a flag byte, 1
 * when the payload is compressed, four length bytes with the lowest first, and the payload. The
 * tests pass bytes to feed, take frames with next, which gives nothing while a frame is incomplete
 * or once the decoder has failed, and get the content from payloadOf, where inflating happens. The
 * last test covers what a payload holds: a request or a reply.
 */
#include "transport/FrameCodec.h"

#include "records/Zlib.h"

#include <gtest/gtest.h>

using vl::server::FrameCodec;

namespace {

QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i * 7 % 251);
    return bytes;
}

} // namespace

TEST(FrameCodec, PayloadsOver1024BytesAreCompressed)
{
    struct Case {
        qsizetype size;
        bool compressed;
    };
    // 1024 and 1025 stand on either side of the limit; 0 checks that an empty payload still makes
    // a frame, of 5 header bytes alone.
    for (const Case c : {Case{0, false}, Case{100, false}, Case{1024, false}, Case{1025, true}, Case{200000, true}}) {
        const QByteArray payload = pattern(c.size);
        const QByteArray frame = FrameCodec::encodeFrame(payload);
        EXPECT_EQ(frame.at(0) == 1, c.compressed) << c.size;
        // A length of 1024 reads 00 04 00 00, which is 4 << 8. The last byte is made unsigned
        // before its shift, as 24 places could push a bit into the sign of an int.
        const quint32 length =
            quint8(frame[1]) | quint8(frame[2]) << 8 | quint8(frame[3]) << 16 | quint32(quint8(frame[4])) << 24;
        EXPECT_EQ(qsizetype(length), frame.size() - 5) << c.size;
        if (c.compressed) {
            EXPECT_EQ(vl::records::inflateZlib(frame.sliced(5)), payload);
        }

        // Fed one byte at a time, the decoder gives back exactly the payload.
        FrameCodec decoder(1 << 20);
        std::optional<FrameCodec::Frame> got;
        for (const char b : frame) {
            // Checked before each byte goes in, so the frame may appear only with its very last
            // byte; for the empty payload that is the fifth byte of the header.
            EXPECT_FALSE(got.has_value());
            decoder.feed(QByteArray(1, b));
            got = decoder.next();
        }
        ASSERT_TRUE(got.has_value()) << c.size;
        EXPECT_EQ(got->compressed, c.compressed);
        const FrameCodec::Payload decoded = FrameCodec::payloadOf(*got, 1 << 20);
        EXPECT_TRUE(decoded.error.isEmpty()) << decoded.error.toStdString();
        EXPECT_EQ(decoded.bytes, payload);
        EXPECT_FALSE(decoder.next().has_value());
    }
}

TEST(FrameCodec, SeveralFramesInOneRead)
{
    FrameCodec decoder(1 << 20);
    decoder.feed(FrameCodec::encodeFrame("one") + FrameCodec::encodeFrame(pattern(5000)) + FrameCodec::encodeFrame({}));
    for (const QByteArray& expected : {QByteArray("one"), pattern(5000), QByteArray()}) {
        const std::optional<FrameCodec::Frame> frame = decoder.next();
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(FrameCodec::payloadOf(*frame, 1 << 20).bytes, expected);
    }
    EXPECT_FALSE(decoder.next().has_value());
    EXPECT_FALSE(decoder.failed());
}

TEST(FrameCodec, BrokenFramesPutTheDecoderInError)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The size is given because the bytes contain zeros, at which a plain literal would end. Only
    // the flag is wrong here: length 1 and one byte of payload agree.
    QByteArray badFlags("\x02\x01\x00\x00\x00"
                        "x",
                        6);
    QByteArray tooLong("\x00\x01\x01\x00\x00", 5); // 257 bytes announced, limit 256
    for (const Case& c : {Case{"unknown flags", badFlags}, Case{"over limit", tooLong}}) {
        FrameCodec decoder(256);
        decoder.feed(c.bytes);
        EXPECT_FALSE(decoder.next().has_value()) << c.name;
        EXPECT_TRUE(decoder.failed()) << c.name;
        EXPECT_FALSE(decoder.error().isEmpty()) << c.name;
        // The error is final: even a sound frame fed afterwards is not given out.
        decoder.feed(FrameCodec::encodeFrame("later"));
        EXPECT_FALSE(decoder.next().has_value()) << c.name;
    }
}

TEST(FrameCodec, AFrameIsHeldToWhatItsFirstLineCanNeedBeforeTheRestComes)
{
    // The limit is for what follows the line: Small may carry 10 bytes more, so its frame may have
    // 6 + 10 = 16.
    const auto limitFor = [](QByteArrayView line) -> qint64 { return line == "Small" ? 10 : 1000; };
    const QByteArray line = "Small\n";
    // Announced: the line and 11 bytes more than "Small" may carry; sent: the line alone.
    QByteArray head("\x00\x00\x00\x00\x00", 5);
    head[1] = char(line.size() + 11);
    FrameCodec decoder(1 << 20);
    decoder.limitByFirstLine(limitFor);
    decoder.feed(head + line.first(3));
    EXPECT_FALSE(decoder.next().has_value());
    EXPECT_FALSE(decoder.failed()) << "no line yet: only the general limit holds";
    decoder.feed(line.sliced(3));
    EXPECT_FALSE(decoder.next().has_value());
    EXPECT_TRUE(decoder.failed());
    EXPECT_EQ(decoder.error(), QStringLiteral("frame of 17 bytes is over the limit of 16 bytes"));

    // What the line allows passes, and so does the frame after it, held to its own line.
    FrameCodec fine(1 << 20);
    fine.limitByFirstLine(limitFor);
    // Exactly 16 bytes, so the limit itself is still allowed; the 506 bytes of the other frame
    // pass because its line has a limit of its own.
    const QByteArray small = line + QByteArray(10, 's');
    const QByteArray other = "Other\n" + QByteArray(500, 'o');
    fine.feed(FrameCodec::encodeFrame(small) + FrameCodec::encodeFrame(other));
    for (const QByteArray& sent : {small, other}) {
        const std::optional<FrameCodec::Frame> frame = fine.next();
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(frame->payload, sent);
    }
    EXPECT_FALSE(fine.failed());
}

TEST(FrameCodec, BrokenCompressedPayloadsAreErrorsWhenInflated)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Marked as compressed, with four bytes that are no zlib data. The literal is split because a
    // to d are hex digits and would be read into the escape before them.
    QByteArray corrupt("\x01\x04\x00\x00\x00"
                       "abcd",
                       9);
    const QByteArray bomb = FrameCodec::encodeFrame(QByteArray(100000, 'a')); // inflates past the limit
    for (const Case& c : {Case{"corrupt zlib", corrupt}, Case{"inflates over limit", bomb}}) {
        // The limit of 256 holds twice: next checks the size as sent, payloadOf the size once
        // inflated, so both frames come out of next and fail only later.
        FrameCodec decoder(256);
        decoder.feed(c.bytes);
        const std::optional<FrameCodec::Frame> frame = decoder.next();
        ASSERT_TRUE(frame.has_value()) << c.name << ": small enough as sent";
        const FrameCodec::Payload payload = FrameCodec::payloadOf(*frame, decoder.maxPayload());
        EXPECT_TRUE(payload.bytes.isEmpty()) << c.name;
        EXPECT_FALSE(payload.error.isEmpty()) << c.name;
    }
}

TEST(FrameCodec, RequestAndReplyPayloads)
{
    const QByteArray stream("\x00\x01stream", 8);
    const QByteArray request =
        FrameCodec::encodeRequest(QStringLiteral("ReadSayim"), {QStringLiteral("Sayım 1")}, stream);
    // The request is the method, a tab before the argument, a line break and then the stream as
    // raw bytes, zeros included; the text is UTF-8, with ı as c4 b1.
    EXPECT_EQ(request, QByteArray("ReadSayim\tSay\xc4\xb1m 1\n") + stream);
    const auto decoded = FrameCodec::decodeRequest(request);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->method, QStringLiteral("ReadSayim"));
    EXPECT_EQ(decoded->args, QStringList{QStringLiteral("Sayım 1")});
    EXPECT_EQ(decoded->stream, stream);

    // No tab means no arguments, while the tab in the next request brings one that is empty.
    const auto bare = FrameCodec::decodeRequest("StartSend\n");
    ASSERT_TRUE(bare.has_value());
    EXPECT_EQ(bare->method, QStringLiteral("StartSend"));
    EXPECT_TRUE(bare->args.isEmpty());
    const auto emptyArg = FrameCodec::decodeRequest("CreateStokStream\t\n");
    ASSERT_TRUE(emptyArg.has_value());
    EXPECT_EQ(emptyArg->args, QStringList{QString()});
    EXPECT_FALSE(FrameCodec::decodeRequest("no line end").has_value());
    EXPECT_FALSE(FrameCodec::decodeRequest("bad \xff utf8\n").has_value());

    EXPECT_EQ(FrameCodec::encodeReply(true, "data"),
              QByteArray("\x00"
                         "data",
                         5));
    EXPECT_EQ(FrameCodec::encodeReply(false, "oops"),
              QByteArray("\x01"
                         "oops"));
    const auto ok = FrameCodec::decodeReply(QByteArray("\x00"
                                                       "data",
                                                       5));
    ASSERT_TRUE(ok.has_value());
    EXPECT_TRUE(ok->ok);
    EXPECT_EQ(ok->data, QByteArray("data"));
    // A reply needs its first byte, 0 for success or 1 for failure; an empty reply and a 2 are
    // both refused.
    EXPECT_FALSE(FrameCodec::decodeReply({}).has_value());
    EXPECT_FALSE(FrameCodec::decodeReply("\x02").has_value());
}
