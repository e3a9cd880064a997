/*
 * Cuts a stream of arbitrary chunks into requests, switching between two states: collecting a head
 * in m_head, and counting down a body in m_bodyLeft. feed() drives the loop and hands each whole
 * head to readHead(), which sets the body to expect or a refusal. Body bytes are counted and not
 * stored. A refusal stays in m_verdict and ends the parsing for good.
 */
#include "transport/HttpRequestFramer.h"

#include <QList>

#include <algorithm>
#include <limits>
#include <optional>

namespace vl::server {

namespace {

// Length of the head (through its empty line) found at or after from; -1
// while it is incomplete. Bare LF line ends are accepted as well as CR LF.
qsizetype headLength(const QByteArray& head, qsizetype from)
{
    // Looks for a line end followed directly by another, as LF LF or LF CR LF.
    for (qsizetype i = from; i < head.size(); ++i) {
        if (head.at(i) != '\n')
            continue;
        if (i + 1 < head.size() && head.at(i + 1) == '\n')
            return i + 2;
        if (i + 2 < head.size() && head.at(i + 1) == '\r' && head.at(i + 2) == '\n')
            return i + 3;
    }
    return -1;
}

} // namespace

HttpRequestFramer::HttpRequestFramer(qint64 maxBodyBytes, qsizetype maxHeadBytes)
    : m_maxBody(maxBodyBytes)
    , m_maxHead(maxHeadBytes)
    , m_limit(maxBodyBytes)
{
}

void HttpRequestFramer::requireKeyForBodies(std::function<bool(QByteArrayView)> matches)
{
    m_keyMatches = std::move(matches);
}

void HttpRequestFramer::limitBodiesByTarget(std::function<qint64(QByteArrayView)> limitFor)
{
    m_limitFor = std::move(limitFor);
}

HttpRequestFramer::Verdict HttpRequestFramer::feed(QByteArrayView bytes)
{
    while (m_verdict == Verdict::Accept && !bytes.isEmpty()) {
        if (m_bodyLeft > 0) {
            // Takes no more than the body's share of the chunk: with 10 bytes left and 25 arrived,
            // 15 stay in bytes and are parsed as the next head.
            const qsizetype n = static_cast<qsizetype>(qMin<qint64>(m_bodyLeft, bytes.size()));
            m_bodyLeft -= n;
            bytes = bytes.sliced(n);
            if (m_bodyLeft == 0)
                ++m_completed;
            continue;
        }
        // Blank lines between requests are tolerated, as HTTP allows.
        if (m_head.isEmpty()) {
            while (!bytes.isEmpty() && (bytes.front() == '\r' || bytes.front() == '\n'))
                bytes = bytes.sliced(1);
            if (bytes.isEmpty())
                break;
        }
        const qsizetype before = m_head.size();
        // Room for at least 3 bytes remains here, since a longer unfinished head was already
        // refused, so each pass makes progress while the buffer stays bounded.
        m_head.append(bytes.first(qMin<qsizetype>(bytes.size(), m_maxHead + 3 - before)));
        // The ending may be split between chunks. If 20 bytes were held and the last two were LF
        // CR, the search starts at 18, finds the LF that comes now and returns 21.
        const qsizetype length = headLength(m_head, qMax<qsizetype>(0, before - 2));
        if (length < 0) {
            if (m_head.size() > m_maxHead)
                m_verdict = Verdict::HeadTooLarge;
            bytes = bytes.sliced(m_head.size() - before);
            continue;
        }
        // Only the part of the head that came in this chunk is skipped; the rest was taken from
        // bytes earlier.
        bytes = bytes.sliced(length - before);
        m_verdict = readHead(QByteArrayView(m_head).first(length));
        m_head.clear();
        // A request without a body is complete with its head; one with a body is counted when its
        // last byte passes.
        if (m_verdict == Verdict::Accept && m_bodyLeft == 0)
            ++m_completed;
    }
    return m_verdict;
}

HttpRequestFramer::Verdict HttpRequestFramer::readHead(QByteArrayView head)
{
    if (head.size() > m_maxHead)
        return Verdict::HeadTooLarge;
    m_declared = 0;
    bool transferEncoding = false;
    std::optional<QByteArray> authorization;
    // Lengths are gathered first and judged after the loop, because the key is checked before any
    // of them may cause a refusal.
    QList<QByteArray> lengths;
    const QList<QByteArray> lines = head.toByteArray().split('\n');
    // "METHOD target HTTP/1.1": the version is left out.
    m_requestLine = lines.front().trimmed();
    // "GET /a HTTP/1.1" becomes "GET /a"; a line without a space becomes empty and keeps the
    // general limit.
    m_requestLine.truncate(qMax<qsizetype>(0, m_requestLine.lastIndexOf(' ')));
    m_limit = m_maxBody;
    if (m_limitFor) {
        const qsizetype space = m_requestLine.indexOf(' ');
        if (space > 0)
            m_limit = qMin(m_maxBody, m_limitFor(QByteArrayView(m_requestLine).sliced(space + 1)));
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.first(colon).trimmed().toLower();
        const QByteArray value = line.sliced(colon + 1).trimmed();
        if (name == "transfer-encoding")
            transferEncoding = true;
        else if (name == "authorization" && !authorization)
            authorization = value;
        else if (name == "content-length")
            lengths.append(value);
    }
    // A length of "0" or "00" announces no body; "12", "-1" and an empty value do.
    const bool announcesBody = transferEncoding
        || std::any_of(lengths.cbegin(), lengths.cend(),
                       [](const QByteArray& v) { return v.isEmpty() || v.count('0') != v.size(); });
    if (announcesBody && m_keyMatches && !m_keyMatches(authorization.value_or(QByteArray())))
        return Verdict::Unauthorized;
    if (transferEncoding)
        return Verdict::LengthRequired;
    bool sawLength = false;
    for (const QByteArray& value : lengths) {
        if (value.isEmpty())
            return Verdict::Malformed;
        for (const char c : value) {
            if (c < '0' || c > '9')
                return Verdict::Malformed;
        }
        // More digits than a 64-bit length holds: at least that many bytes.
        if (value.size() > 18) {
            m_declared = std::numeric_limits<qint64>::max();
            return Verdict::BodyTooLarge;
        }
        // At most 18 digits are left here, so the conversion cannot overflow.
        const qint64 length = value.toLongLong();
        // Repeated lengths must agree: 5 and 5 pass as 5, while 5 and 6 leave the end of the body
        // ambiguous.
        if (sawLength && length != m_declared)
            return Verdict::Malformed;
        sawLength = true;
        m_declared = length;
    }
    if (m_declared > m_limit)
        return Verdict::BodyTooLarge;
    m_bodyLeft = m_declared;
    return Verdict::Accept;
}

} // namespace vl::server
