// What one upload may carry: a ceiling on its records that no real document
// reaches, and stock lines that name a stock card. An upload over the
// ceiling gets 413, one with a line of stock key 0 gets 400; either is
// refused before it is queued for the adapter, with one log line. A body
// announced longer than its method can ever need is refused from its head,
// on both transports, before a byte of it is read.

#include "BlockingHttpClient.h"
#include "BlockingTcpClient.h"
#include "InProcessServer.h"

#include "RemoteHosting.h"
#include "remote/UploadLimits.h"
#include "remote/UploadTooLargeError.h"

#include "records/RecordLayouts.h"
#include "transport/FrameCodec.h"
#include "wire/MethodCatalogue.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <optional>

using namespace vl::test;
namespace rec = vl::records;
using vl::server::UploadLimits;

namespace {

// A header and n lines, each naming stock card i + 1; the rest zero.
template <class Head, class Line>
QByteArray document(qint64 n)
{
    // The zero fill covers each field not written below. With ReadTalep's 16-byte header and
    // 16-byte lines, n = 3 gives 16 + 3 * 16 = 64 bytes.
    QByteArray s(qsizetype(sizeof(Head)) + n * qsizetype(sizeof(Line)), '\0');
    for (qint64 i = 0; i < n; ++i) {
        // Numbering starts at 1 because a line with stock key 0 is refused with 400, which would
        // hide the answer a ceiling test is after.
        const qint32 stok = static_cast<qint32>(i + 1);
        std::memcpy(s.data() + sizeof(Head) + i * sizeof(Line) + offsetof(Line, STOKID), &stok, sizeof stok);
    }
    return s;
}

// A cash collection of n items.
QByteArray collection(qint64 n)
{
    QByteArray s(qsizetype(sizeof(rec::TCariGirisRecord)) + n * qsizetype(sizeof(rec::TCariGirisSatirRecord)), '\0');
    // This header states its own item count, so it is filled in to agree with the body's length;
    // document() writes no count, which leaves the length to tell how many lines there are.
    const qint32 items = static_cast<qint32>(n);
    std::memcpy(s.data() + offsetof(rec::TCariGirisRecord, HAREKETSAYISI), &items, sizeof items);
    return s;
}

// Records back to back with no header, so a ceiling of 1 is passed by a body of two: for ReadLOG 2
// * 56 = 112 bytes.
template <class Rec>
QByteArray plain(qint64 n)
{
    return QByteArray(n * qsizetype(sizeof(Rec)), '\0');
}

// One row per upload method. The name must be spelled as in the catalogue, since rows are matched
// to it by name, and stream(n) must build a body of exactly n lines or records, so that a test can
// step from most to most + 1.
struct Upload {
    const char* method;
    QByteArray args; // path segments after the method, with their slashes
    qint64 most;
    std::function<QByteArray(qint64)> stream;
};

const Upload kUploads[] = {
    {"ReadFatura", "/1", UploadLimits::kMostLines, document<rec::TFaturaBaslikRecord, rec::TFaturaSatirRecord>},
    {"ReadDepoHareket", "/0", UploadLimits::kMostLines,
     document<rec::TDepoHareketBaslikRecord, rec::TDepoHareketSatirRecord>},
    {"ReadTalep", "", UploadLimits::kMostLines, document<rec::TTalepBaslikRecord, rec::TTalepSatirRecord>},
    {"ReadCariIslem", "/0", UploadLimits::kMostLines, collection},
    {"gunSonu", "/7", UploadLimits::kMostLines, plain<rec::TGunSonuRecord>},
    {"ReadZiyaret", "", 1, plain<rec::TZiyaretRecord>},
    {"ReadGPSData", "", 1, plain<rec::TGPSDataRecord>},
    {"ReadLOG", "", 1, plain<rec::TLogRecord>},
    {"ReadMendilSiparis", "", 1, plain<rec::TMendilSiparisRecord>},
    {"readYeniStok", "", 1, plain<rec::TYeniStokRecord>},
    {"readYeniCari", "", 1, plain<rec::TYeniCariRecord>},
    {"stokFiyatDegistir", "/5/6", 1, plain<rec::TStokFiyatRecord>},
};

QString uploadErrorText(const HttpResult& r)
{
    // A body that is not JSON, or has no error field, gives an empty string, so a contains check
    // on it fails without a crash.
    return QJsonDocument::fromJson(r.body).object().value(QStringLiteral("error")).toString();
}

// Posts with the test key. The method name goes between percent-encoded quotes and args follows
// unchanged, so ReadFatura with /1 ends in %22ReadFatura%22/1.
HttpResult post(InProcessServer& server, const char* method, const QByteArray& args, const QByteArray& stream)
{
    return server.onClient([&] {
        return BlockingHttpClient(server.httpPort())
            .call("POST", kPrefix + "%22" + method + "%22" + args, kTestKey, stream);
    });
}

} // namespace

TEST(UploadLimits, EachUploadTakesRecordsUpToItsCeilingAndRefusesOneMore)
{
    // Every upload with a ceiling of its own is in the table; a stock count
    // is bounded by the body limit alone.
    for (const vl::wire::MethodInfo& m : vl::wire::methodCatalogue()) {
        // A new upload method in the catalogue fails here until it has a row in kUploads or is
        // named as an exception.
        if (m.isUpload() && QByteArray(m.name) != "readSevkiyat" && QByteArray(m.name) != "ReadSayim") {
            EXPECT_TRUE(std::any_of(std::begin(kUploads), std::end(kUploads), [&](const Upload& u) {
                return QByteArray(u.method) == m.name;
            })) << m.name;
        }
    }
    for (const Upload& u : kUploads) {
        SCOPED_TRACE(u.method);
        // The lookup's result is dereferenced at once, so each name in the table has to exist in
        // the catalogue.
        const vl::wire::MethodInfo& method = *vl::wire::findMethod(QString::fromLatin1(u.method));
        // Both sides of the edge are tried on the check itself, with no server between: ReadTalep
        // passes with 10,000 lines and throws with 10,001.
        EXPECT_NO_THROW(UploadLimits::check(method, u.stream(u.most)));
        try {
            UploadLimits::check(method, u.stream(u.most + 1));
            ADD_FAILURE() << "one record over the ceiling passed";
        } catch (const vl::server::UploadTooLargeError& e) {
            // The space after the number keeps a longer one from matching: "carries 2 " is not
            // found in "carries 20 lines".
            EXPECT_TRUE(e.message().contains(QStringLiteral("carries %1 ").arg(u.most + 1)))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("one upload takes at most %1").arg(u.most)));
        }
    }
}

TEST(UploadLimits, AnUploadOverItsCeilingGets413AndOneLogLineAndNeverReachesTheAdapter)
{
    InProcessServer server;
    server.onClient([&] { return BlockingHttpClient(server.httpPort()).call("GET", kPrefix + "StartRead", kTestKey); });
    // Drops the StartRead just recorded, so that the counts below hold uploads alone.
    server.probe().takeCalls();
    const auto talep = document<rec::TTalepBaslikRecord, rec::TTalepSatirRecord>;
    const HttpResult under = post(server, "ReadTalep", {}, talep(UploadLimits::kMostLines));
    EXPECT_EQ(under.status, 200) << uploadErrorText(under).toStdString();
    EXPECT_EQ(server.probe().takeCalls().size(), 1);

    // Counted after the accepted upload, so whatever that one logged is not taken for the
    // refusal's line.
    const qsizetype linesBefore = server.logLines().size();
    const HttpResult over = post(server, "ReadTalep", {}, talep(UploadLimits::kMostLines + 1));
    EXPECT_EQ(over.status, 413);
    // One line too many: 16 + 10,001 * 16 = 160,032 bytes against 16 + 10,000 * 16 = 160,016.
    EXPECT_EQ(uploadErrorText(over), QStringLiteral("request body of 160032 bytes is over the limit of 160016 bytes"));
    EXPECT_TRUE(server.probe().takeCalls().isEmpty()) << "refused before the adapter queue";
    const QStringList lines = server.logLines();
    ASSERT_EQ(lines.size(), linesBefore + 1);
    EXPECT_TRUE(lines.back().contains(QStringLiteral("%22ReadTalep%22 refused (413)"))) << lines.back().toStdString();
}

TEST(UploadLimits, ABodyAnnouncedPastWhatItsMethodCanNeedIsRefusedFromItsHead)
{
    struct Case {
        const char* method;
        QByteArray args;
        qint64 largest; // header + the ceiling's lines or records, at most the body limit
    };
    // The sizes are written out as numbers, not taken from sizeof, so a change to a record's
    // layout or to the ceiling shows up as a failure here. For gunSonu the limit is 10,000 * 32 =
    // 320,000 bytes.
    const Case cases[] = {
        {"ReadFatura", "/1", 5320 + 10000 * 3872},
        {"ReadDepoHareket", "/0", 4272 + 10000 * 3856},
        {"ReadTalep", "", 16 + 10000 * 16},
        // 4,184 + 10,000 items with a note each (1,080 + 5,704) would pass the body limit.
        {"ReadCariIslem", "/0", vl::server::RemoteHosting::kDefaultMaxBody},
        {"ReadSayim", "/AMBAR", vl::server::RemoteHosting::kDefaultMaxBody},
        {"gunSonu", "/7", 10000 * 32},
        {"ReadZiyaret", "", 528},
        {"ReadGPSData", "", 544},
        {"ReadLOG", "", 56},
        {"ReadMendilSiparis", "", 10248},
        {"readYeniStok", "", 1448},
        {"readYeniCari", "", 1820},
        {"stokFiyatDegistir", "/5/6", 64},
    };
    InProcessServer server;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Announces one byte more than the limit, 57 for ReadLOG. The key is spelled out in the
        // header and has to equal kTestKey, or the answer would be 401 in place of 413.
        const QByteArray head = "POST " + kPrefix + "%22" + c.method + "%22" + c.args
            + " HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer test-key\r\nContent-Length: "
            + QByteArray::number(c.largest + 1) + "\r\n\r\n";
        // The body is never sent: an answer at all is one given from the head.
        const HttpResult over = server.onClient([&] { return BlockingHttpClient(server.httpPort()).raw(head); });
        EXPECT_EQ(over.status, 413) << over.error.toStdString();
        // The announced body was never read, so the server cannot tell where a next request would
        // begin; the connection has to end.
        EXPECT_EQ(over.header("Connection"), QByteArray("close"));
        EXPECT_TRUE(uploadErrorText(over).contains(QStringLiteral("over the limit of %1 bytes").arg(c.largest)))
            << uploadErrorText(over).toStdString();
        EXPECT_TRUE(server.probe().takeCalls().isEmpty());
        // A body of exactly the limit must get past the size check. It is all zeros and may be
        // refused for another reason, such as stock key 0, so only 413 is ruled out. The larger
        // limits are left out to avoid sending tens of megabytes.
        if (c.largest <= 1024 * 1024) {
            const HttpResult whole = post(server, c.method, c.args, QByteArray(c.largest, '\0'));
            EXPECT_NE(whole.status, 413) << uploadErrorText(whole).toStdString();
            // Empties the probe of an upload that did get through, or the next case's check for no
            // calls would fail.
            server.probe().takeCalls();
        }
    }
}

TEST(UploadLimits, ATcpFrameAnnouncedPastWhatItsMethodCanNeedIsRefusedFromItsFirstLine)
{
    InProcessServer server;
    server.onClient([&] { return BlockingHttpClient(server.httpPort()).call("GET", kPrefix + "StartRead", kTestKey); });
    server.probe().takeCalls();
    const quint16 port = server.hosting().tcpPort();
    // A failed ASSERT leaves only this lambda, so the check on the adapter's calls after it still
    // runs.
    server.onClient([&] {
        BlockingTcpClient client;
        ASSERT_TRUE(client.connectTo(port));
        ASSERT_TRUE(client.authenticate(kTestKey)->ok);
        // A record of the full 56 bytes goes through first, which shows that the refusal below
        // comes from the announced length and not from the method or the key.
        const auto whole = client.call(QStringLiteral("ReadLOG"), {}, QByteArray(56, '\0'));
        ASSERT_TRUE(whole.has_value());
        EXPECT_TRUE(whole->ok) << whole->data.toStdString();
        // A frame announcing the line and 60 MiB, of which only the line is sent.
        const QByteArray line = "ReadLOG\n";
        // Five bytes come before the payload: the first stays zero and the other four take the
        // length, copied in the host's byte order. Here that is 8 + 62,914,560 = 62,914,568.
        QByteArray frame(5, '\0');
        const quint32 announced = quint32(line.size()) + 60 * 1024 * 1024;
        std::memcpy(frame.data() + 1, &announced, sizeof announced);
        client.sendRaw(frame + line);
        const auto reply = client.readFrame();
        ASSERT_TRUE(reply.has_value()) << "answered before the rest of the frame";
        const auto decoded = vl::server::FrameCodec::decodeReply(reply->payload);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_FALSE(decoded->ok);
        // The limit on a frame takes in the request line: 8 bytes for the name and its newline,
        // plus the 56 of the record.
        EXPECT_TRUE(decoded->data.contains("over the limit of 64 bytes")) << decoded->data.toStdString();
        EXPECT_TRUE(client.closedByPeer());
    });
    // The accepted record is the one call that arrived; the oversized frame left no trace at the
    // adapter.
    EXPECT_EQ(server.probe().takeCalls(), QStringList{QStringLiteral("ReadLOG(56)")});
}

// The key is checked before the size: a caller without it gets the same 401 text on both
// transports, and the word "limit" must not occur in it. Only the caller with the key is told the
// number of bytes.
TEST(UploadLimits, WithoutTheKeyABodyOverItsCeilingLearnsNothingOfTheLimit)
{
    // An activity-log row is 56 bytes; each request announces 60 MiB and
    // sends none of it.
    constexpr quint32 kAnnounced = 60 * 1024 * 1024;
    struct Case {
        const char* name;
        QByteArray key; // empty: none sent
        int status;
        const char* httpError;
        const char* tcpError; // the limit counts the request line too
    };
    const Case cases[] = {
        {"no key", {}, 401, "missing or wrong API key", "missing or wrong API key"},
        {"wrong key", "nope", 401, "missing or wrong API key", "missing or wrong API key"},
        {"the key", kTestKey, 413, "over the limit of 56 bytes", "over the limit of 64 bytes"},
    };
    InProcessServer server;
    server.onClient([&] { return BlockingHttpClient(server.httpPort()).call("GET", kPrefix + "StartRead", kTestKey); });
    server.probe().takeCalls();
    const quint16 tcpPort = server.hosting().tcpPort();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The blank line that ends the head is left off, so the Authorization header can still be
        // added; the request below supplies it.
        QByteArray head = "POST " + kPrefix
            + "%22ReadLOG%22 HTTP/1.1\r\nHost: x\r\nContent-Length: " + QByteArray::number(kAnnounced) + "\r\n";
        if (!c.key.isEmpty())
            head += "Authorization: Bearer " + c.key + "\r\n";
        const HttpResult http =
            server.onClient([&] { return BlockingHttpClient(server.httpPort()).raw(head + "\r\n"); });
        EXPECT_EQ(http.status, c.status);
        EXPECT_TRUE(uploadErrorText(http).contains(QLatin1String(c.httpError))) << uploadErrorText(http).toStdString();

        // Over TCP the key comes first, in the AUTH frame; without it the
        // request frame comes first.
        const std::optional<QByteArray> tcp = server.onClient([&]() -> std::optional<QByteArray> {
            BlockingTcpClient client;
            if (!client.connectTo(tcpPort))
                return std::nullopt;
            if (!c.key.isEmpty()) {
                const auto auth = client.authenticate(c.key);
                // The wrong key ends here: the text of the AUTH refusal is the answer to compare,
                // and no request frame is sent.
                if (!auth || !auth->ok)
                    return auth ? std::optional(auth->data) : std::nullopt;
            }
            const QByteArray line = "ReadLOG\n";
            QByteArray frame(5, '\0');
            const quint32 length = quint32(line.size()) + kAnnounced;
            std::memcpy(frame.data() + 1, &length, sizeof length);
            client.sendRaw(frame + line);
            const auto reply = client.readFrame();
            const auto decoded = reply ? vl::server::FrameCodec::decodeReply(reply->payload) : std::nullopt;
            if (!decoded || decoded->ok || !client.closedByPeer())
                return std::nullopt;
            return decoded->data;
        });
        ASSERT_TRUE(tcp.has_value()) << "a refusal, and the connection closed";
        EXPECT_TRUE(tcp->contains(c.tcpError)) << tcp->toStdString();
        // The checks above already required the expected error text, so a missing message cannot
        // pass here as one that keeps quiet about the limit.
        if (c.status == 401) {
            EXPECT_FALSE(uploadErrorText(http).contains(QLatin1String("limit")));
            EXPECT_FALSE(tcp->contains("limit"));
        }
    }
    // Holds for the right key as well: its request was refused before it got to the adapter.
    EXPECT_TRUE(server.probe().takeCalls().isEmpty());
}

TEST(UploadLimits, StockLinesMustNameAStockCard)
{
    struct Case {
        const char* method;
        QByteArray args;
        QByteArray stream;
        qsizetype stockAt; // where the second line's stock key is
    };
    // Start of the second line: past the header and one whole line, 16 + 16 = 32 for ReadTalep.
    // That case adds no offset to it, which holds only while STOKID is the first field of its
    // line.
    const auto second = [](qsizetype head, qsizetype line) { return head + line; };
    const Case cases[] = {
        {"ReadFatura", "/1", document<rec::TFaturaBaslikRecord, rec::TFaturaSatirRecord>(3),
         second(sizeof(rec::TFaturaBaslikRecord), sizeof(rec::TFaturaSatirRecord))
             + qsizetype(offsetof(rec::TFaturaSatirRecord, STOKID))},
        {"ReadDepoHareket", "/0", document<rec::TDepoHareketBaslikRecord, rec::TDepoHareketSatirRecord>(3),
         second(sizeof(rec::TDepoHareketBaslikRecord), sizeof(rec::TDepoHareketSatirRecord))
             + qsizetype(offsetof(rec::TDepoHareketSatirRecord, STOKID))},
        {"ReadTalep", "", document<rec::TTalepBaslikRecord, rec::TTalepSatirRecord>(3),
         second(sizeof(rec::TTalepBaslikRecord), sizeof(rec::TTalepSatirRecord))},
    };
    InProcessServer server;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        QByteArray stream = c.stream;
        std::memset(stream.data() + c.stockAt, 0, sizeof(qint32));
        const HttpResult r = post(server, c.method, c.args, stream);
        EXPECT_EQ(r.status, 400);
        EXPECT_TRUE(uploadErrorText(r).contains(QStringLiteral("line 2 names no stock card")))
            << uploadErrorText(r).toStdString();
        EXPECT_TRUE(server.probe().takeCalls().isEmpty());
    }
}

// The compressed frame is short, so its announced length gives no ground to refuse it. The lines
// have to be counted once the payload is inflated, and still before the adapter is called.
TEST(UploadLimits, ACompressedTcpFrameInflatingToMillionsOfLinesIsRefusedBeforeTheAdapter)
{
    InProcessServer server;
    server.onClient([&] { return BlockingHttpClient(server.httpPort()).call("GET", kPrefix + "StartRead", kTestKey); });
    server.probe().takeCalls();
    const quint16 port = server.hosting().tcpPort();
    server.onClient([&] {
        BlockingTcpClient client;
        ASSERT_TRUE(client.connectTo(port));
        ASSERT_TRUE(client.authenticate(kTestKey)->ok);
        // 16 MiB of zeros: a few kilobytes on the wire.
        const QByteArray request =
            vl::server::FrameCodec::encodeRequest(QStringLiteral("ReadTalep"), {}, QByteArray(16 * 1024 * 1024, '\0'));
        client.sendFrame(request);
        const auto frame = client.readFrame();
        ASSERT_TRUE(frame.has_value());
        const auto reply = vl::server::FrameCodec::decodeReply(frame->payload);
        ASSERT_TRUE(reply.has_value());
        EXPECT_FALSE(reply->ok);
        // 16 MiB is 16,777,216 bytes, or 1,048,576 blocks of 16; one is the header, which leaves
        // 1,048,575 lines.
        EXPECT_TRUE(reply->data.contains("ReadTalep carries 1048575 lines")) << reply->data.toStdString();
        // This frame was read to its end, so the next one can be found and the connection stays
        // usable, unlike after a frame refused from its first line.
        const auto after = client.call(QStringLiteral("StartRead"), {});
        ASSERT_TRUE(after.has_value());
        EXPECT_TRUE(after->ok) << "a refused upload keeps the connection";
    });
    // The earlier StartRead was taken out of the probe, so this is the one sent after the refusal.
    EXPECT_EQ(server.probe().takeCalls(), QStringList{QStringLiteral("StartRead()")});
}
