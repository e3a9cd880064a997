// The bytes of one HTTP connection through the request framer, which decides
// from each head whether a body may be read at all. The verdict must not
// depend on how the network splits the bytes: the whole input at once and
// the same input in small pieces must end alike.

#include "FuzzFailure.h"
#include "FuzzInput.h"
#include "FuzzTargets.h"

#include "transport/HttpRequestFramer.h"

namespace vl::fuzz {

using vl::server::HttpRequestFramer;

void fuzzHttpRequestFramer(const QByteArray& input)
{
    FuzzInput in(input);
    const qint64 maxBody = qint64(in.byte()) * 8;
    const qsizetype maxHead = 16 + qsizetype(in.byte()) * 4;
    const qsizetype piece = 1 + in.choose(7);
    const QByteArray bytes = in.rest();

    HttpRequestFramer whole(maxBody, maxHead);
    const HttpRequestFramer::Verdict once = whole.feed(bytes);

    HttpRequestFramer pieces(maxBody, maxHead);
    HttpRequestFramer::Verdict last = HttpRequestFramer::Verdict::Accept;
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        const HttpRequestFramer::Verdict v =
            pieces.feed(QByteArrayView(bytes).sliced(at, qMin(piece, bytes.size() - at)));
        expect(last == HttpRequestFramer::Verdict::Accept || v == last, "a refusal was taken back");
        last = v;
    }
    expect(last == once, "the verdict depends on how the bytes were split");
    expect(pieces.completedRequests() == whole.completedRequests(), "the request count depends on the split");
    if (once == HttpRequestFramer::Verdict::BodyTooLarge)
        expect(whole.declaredLength() > maxBody, "a body within the limit was refused as too large");
}

} // namespace vl::fuzz
