/*
 * Feeds raw HTTP request bytes to a framer with a body limit of 1000 and checks the verdict it
 * comes to. The same bytes go in whole and in small chunks, since the verdict may not depend on
 * where the network splits them. Table tests build a fresh framer for each case and chunk size.
 * The others keep one framer over several requests, because its state carries on from request to
 * request like that of a kept-alive connection.
 */
#include "transport/HttpRequestFramer.h"

#include <gtest/gtest.h>

#include <vector>

using vl::server::HttpRequestFramer;
using Verdict = HttpRequestFramer::Verdict;

namespace {

// The declared length and the body are independent: post(1001, {}) is a head alone, and post(4,
// "ab") a request with half its body still to come.
QByteArray post(qint64 declared, const QByteArray& body)
{
    return "POST /datasnap/rest/TvlServerMethods/%22ReadTalep%22 HTTP/1.1\r\nHost: x\r\nContent-Length: "
        + QByteArray::number(declared) + "\r\n\r\n" + body;
}

const QByteArray kGet = "GET /datasnap/rest/TvlServerMethods/StartSend HTTP/1.1\r\nHost: x\r\n\r\n";

// Feeds bytes in chunks of the given size and returns the last verdict.
Verdict feedInChunks(HttpRequestFramer& framer, const QByteArray& bytes, qsizetype chunk)
{
    Verdict verdict = Verdict::Accept;
    // The last chunk may be shorter than the others. Feeding goes on after a refusal, so a case
    // that expects one also checks that later bytes do not turn it back into Accept.
    for (qsizetype i = 0; i < bytes.size(); i += chunk)
        verdict = framer.feed(QByteArrayView(bytes).sliced(i, qMin(chunk, bytes.size() - i)));
    return verdict;
}

} // namespace

TEST(HttpRequestFramer, VerdictsFromTheRequestHead)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        Verdict verdict;
    };
    // The absurd length has more digits than a qint64 holds and must still count as too large, not
    // as unreadable. The long value with zero bytes in it is the opposite case: its size alone
    // must not make it a number. Lengths of 5 and 6 are both within the limit, so only their
    // disagreement can refuse that request.
    const Case cases[] = {
        {"get", kGet, Verdict::Accept},
        {"body at the limit", post(1000, QByteArray(1000, 'x')), Verdict::Accept},
        {"body over the limit, refused from the head alone", post(1001, {}), Verdict::BodyTooLarge},
        {"absurd length", post(0, {}).replace("Content-Length: 0", "Content-Length: 99999999999999999999999"),
         Verdict::BodyTooLarge},
        {"chunked", "POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
         Verdict::LengthRequired},
        {"length not a number", "POST /x HTTP/1.1\r\nContent-Length: 12a\r\n\r\n", Verdict::Malformed},
        {"long length not a number", "POST /x HTTP/1.1\r\nContent-Length: 9" + QByteArray(30, '\0') + "999\r\n\r\n",
         Verdict::Malformed},
        {"negative length", "POST /x HTTP/1.1\r\nContent-Length: -5\r\n\r\n", Verdict::Malformed},
        {"two different lengths", "POST /x HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n",
         Verdict::Malformed},
        {"header names without regard to case", "POST /x HTTP/1.1\r\ncontent-LENGTH: 5000\r\n\r\n",
         Verdict::BodyTooLarge},
        {"bare line feeds", "POST /x HTTP/1.1\nContent-Length: 5000\n\n", Verdict::BodyTooLarge},
        {"endless head", "GET /x HTTP/1.1\r\nX: " + QByteArray(70000, 'a'), Verdict::HeadTooLarge},
    };
    for (const Case& c : cases) {
        // One byte at a time splits every line ending and header name, 7 splits at shifting
        // places, and the full size gives head and body in a single feed.
        for (const qsizetype chunk : {qsizetype(1), qsizetype(7), c.bytes.size()}) {
            HttpRequestFramer framer(1000);
            EXPECT_EQ(feedInChunks(framer, c.bytes, chunk), c.verdict) << c.name << " in chunks of " << chunk;
            // The refusal names the declared length, which must be over the limit.
            if (c.verdict == Verdict::BodyTooLarge) {
                // This holds for the absurd length too, although its real value cannot be
                // represented.
                EXPECT_GT(framer.declaredLength(), 1000) << c.name;
            }
        }
    }
}

TEST(HttpRequestFramer, FollowsRequestsOnAKeptAliveConnection)
{
    // A body that looks like a request head is still body.
    const QByteArray sneaky = "GET / HTTP/1.1\r\nContent-Length: 999999\r\n\r\n";
    // Five requests, with and without bodies. If the framer took the sneaky body for a head, its
    // 999999 would exceed the limit and the verdict would be BodyTooLarge.
    const QByteArray stream = kGet + post(sneaky.size(), sneaky) + kGet + post(10, "0123456789") + kGet;
    // With 100000 the whole stream is one chunk, so a single feed must complete all five requests.
    for (const qsizetype chunk : {1, 3, 64, 100000}) {
        HttpRequestFramer framer(1000);
        EXPECT_EQ(feedInChunks(framer, stream, chunk), Verdict::Accept) << chunk;
        EXPECT_EQ(framer.completedRequests(), 5) << chunk;
        // The head declares 4 bytes and brings 2, so the count stays at 5 until "cd" follows.
        framer.feed(QByteArray(post(4, "ab")));
        EXPECT_EQ(framer.completedRequests(), 5) << "a request still waiting for its body is not complete";
        framer.feed("cd");
        EXPECT_EQ(framer.completedRequests(), 6) << chunk;
        // And the next oversized request on the same connection is caught.
        EXPECT_EQ(framer.feed(post(5000, {})), Verdict::BodyTooLarge) << chunk;
        EXPECT_EQ(framer.declaredLength(), 5000);
        EXPECT_EQ(framer.feed(kGet), Verdict::BodyTooLarge) << "a verdict stays";
    }
}

TEST(HttpRequestFramer, OnceAKeyIsRequiredABodyWithoutItIsRefusedFromTheHeadBeforeAnythingElse)
{
    // The header goes in after the Host line, so the request must have one, otherwise it comes
    // back unchanged. The request is taken by value, which leaves the caller's bytes alone.
    const auto withAuth = [](QByteArray request, const QByteArray& header) {
        return request.replace("Host: x\r\n", "Host: x\r\n" + header + "\r\n");
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        Verdict verdict;
    };
    // The pairs with and without the key fix the order of the checks: a length of 1001 is
    // Unauthorized without the key and BodyTooLarge with it. Whether there is a body goes by the
    // value of the length, so 000 needs no key.
    const Case cases[] = {
        {"body with the key", withAuth(post(1000, QByteArray(1000, 'x')), "Authorization: Bearer k"), Verdict::Accept},
        {"body without a key", post(1000, {}), Verdict::Unauthorized},
        {"body with a wrong key", withAuth(post(1000, {}), "Authorization: Bearer kk"), Verdict::Unauthorized},
        {"the first of two keys counts", withAuth(post(10, {}), "Authorization: Bearer kk\r\nAuthorization: Bearer k"),
         Verdict::Unauthorized},
        {"no body needs no key", kGet, Verdict::Accept},
        {"an empty body needs no key", post(0, {}), Verdict::Accept},
        {"nor does a length of zeros", post(0, {}).replace("Length: 0", "Length: 000"), Verdict::Accept},
        // A peer without the key learns nothing of the limits.
        {"too large without a key", post(1001, {}), Verdict::Unauthorized},
        {"absurd length without a key", post(0, {}).replace("Length: 0", "Length: 99999999999999999999999"),
         Verdict::Unauthorized},
        {"unreadable length without a key", post(0, {}).replace("Length: 0", "Length: 12a"), Verdict::Unauthorized},
        {"chunked without a key", "POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", Verdict::Unauthorized},
        {"too large with the key", withAuth(post(1001, {}), "Authorization: Bearer k"), Verdict::BodyTooLarge},
        {"unreadable length with the key",
         withAuth(post(0, {}).replace("Length: 0", "Length: 12a"), "Authorization: Bearer k"), Verdict::Malformed},
    };
    for (const Case& c : cases) {
        for (const qsizetype chunk : {qsizetype(1), c.bytes.size()}) {
            HttpRequestFramer framer(1000);
            // The check gets the header's value without its name and compares it whole, so "Bearer
            // kk" fails although it begins with the right key.
            framer.requireKeyForBodies([](QByteArrayView authorization) { return authorization == "Bearer k"; });
            EXPECT_EQ(feedInChunks(framer, c.bytes, chunk), c.verdict) << c.name << " in chunks of " << chunk;
        }
    }
    HttpRequestFramer framer(1000);
    framer.requireKeyForBodies([](QByteArrayView) { return false; });
    framer.feed(post(10, {}));
    // The request line stays readable after the refusal, as method and target without the HTTP
    // version.
    EXPECT_EQ(framer.requestLine(), QByteArray("POST /datasnap/rest/TvlServerMethods/%22ReadTalep%22"));
}

TEST(HttpRequestFramer, TellsWhetherAHeadOrABodyIsUnderWay)
{
    HttpRequestFramer framer(1000);
    EXPECT_FALSE(framer.midHead());
    framer.feed("\r\n");
    EXPECT_FALSE(framer.midHead()) << "blank lines between requests are no head";
    framer.feed(kGet.first(10));
    EXPECT_TRUE(framer.midHead());
    framer.feed(kGet.sliced(10));
    EXPECT_FALSE(framer.midHead());
    EXPECT_FALSE(framer.midBody());
    const QByteArray upload = post(4, "ab");
    // The whole head and half of the body come in one feed, so the framer must pass from head to
    // body within it.
    framer.feed(upload);
    EXPECT_FALSE(framer.midHead());
    EXPECT_TRUE(framer.midBody());
    framer.feed("cd");
    EXPECT_FALSE(framer.midBody());
    // The GET and the POST count, the blank line before them does not.
    EXPECT_EQ(framer.completedRequests(), 2);
}

TEST(HttpRequestFramer, ABodyIsHeldToWhatItsTargetCanNeed)
{
    // Unlike post, this sends the body in full, so an accepted request is complete and the next
    // one can follow directly.
    const auto upload = [](const QByteArray& target, qint64 declared) {
        return "POST " + target + " HTTP/1.1\r\nHost: x\r\nContent-Length: " + QByteArray::number(declared) + "\r\n\r\n"
            + QByteArray(declared, 'x');
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        Verdict verdict;
        qint64 limit; // the limit the request was held to
    };
    // The limit in force is the smaller of the target's need and the framer's 1000: 56 for /small,
    // 1000 for /large, which would need 5000. In the last case 900 bytes pass only if the 56 of
    // the request before no longer applies.
    const Case cases[] = {
        {"at what the target needs", upload("/small", 56), Verdict::Accept, 56},
        {"one byte more", upload("/small", 57), Verdict::BodyTooLarge, 56},
        {"a target needing more than the limit is held to the limit", upload("/large", 1001), Verdict::BodyTooLarge,
         1000},
        {"the next request on the connection has its own target", upload("/small", 10) + upload("/other", 900),
         Verdict::Accept, 1000},
    };
    for (const Case& c : cases) {
        for (const qsizetype chunk : {qsizetype(1), c.bytes.size()}) {
            HttpRequestFramer framer(1000);
            std::vector<QByteArray> targets;
            // Called with the target as it stands in the request line. What it returns can lower
            // the limit for that request but not raise it above 1000.
            framer.limitBodiesByTarget([&](QByteArrayView target) -> qint64 {
                targets.emplace_back(target.toByteArray());
                return target == "/small" ? 56 : 5000;
            });
            EXPECT_EQ(feedInChunks(framer, c.bytes, chunk), c.verdict) << c.name << " in chunks of " << chunk;
            EXPECT_EQ(framer.bodyLimit(), c.limit) << c.name;
            EXPECT_FALSE(targets.empty());
        }
    }
}
