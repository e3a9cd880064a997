// Requests the server must refuse: each gets its status and a JSON error
// text, leaves one line in the log (or, of the kinds a peer without the key
// can cause, is counted in its kind's throttled lines), never reaches the
// adapter, and the server goes on serving.

#include "BlockingHttpClient.h"
#include "InProcessServer.h"
#include "ThrottledLines.h"

#include "wire/MethodCatalogue.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <gtest/gtest.h>

using namespace vl::test;

namespace {

QString errorText(const HttpResult& r)
{
    return QJsonDocument::fromJson(r.body).object().value(QStringLiteral("error")).toString();
}

struct Bad {
    const char* name;
    QByteArray raw; // the whole request as sent
    int status;
    const char* error; // expected part of the JSON error text
};

QByteArray request(const QByteArray& verb, const QByteArray& target, const QByteArray& auth = "Bearer test-key",
                   const QByteArray& body = {})
{
    QByteArray r = verb + ' ' + target + " HTTP/1.1\r\nHost: x\r\n";
    if (!auth.isEmpty())
        r += "Authorization: " + auth + "\r\n";
    if (!body.isEmpty() || verb == "POST")
        r += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return r + "\r\n" + body;
}

// Within a minute only the first refusal of a throttled kind is logged at
// once; the others are counted for the kind's next line.
class RefusalKinds {
public:
    // Whether a refusal of kind (empty: not throttled) gets a line of its own.
    bool loggedAtOnce(const QString& kind)
    {
        if (kind.isEmpty())
            return true;
        ++m_throttled;
        return m_refused[kind]++ == 0;
    }
    // That the throttled lines report as many refusals as there were.
    void expectReported(const QStringList& lines) const { EXPECT_EQ(refusalsReported(lines, QString()), m_throttled); }

private:
    QMap<QString, qint64> m_refused;
    qint64 m_throttled = 0;
};

} // namespace

TEST(BadRequests, RefusedWithStatusJsonAndOneLogLineWithoutReachingTheAdapter)
{
    const Bad cases[] = {
        {"no key", request("GET", kPrefix + "StartSend", {}), 401, "missing or wrong API key"},
        {"wrong key", request("GET", kPrefix + "StartSend", "Bearer nope"), 401, "missing or wrong API key"},
        {"key as basic", request("GET", kPrefix + "StartSend", "Basic test-key"), 401, "missing or wrong API key"},
        {"wrong key on upload", request("POST", kPrefix + "%22ReadFatura%22/1", "Bearer x", "abc"), 401, "API key"},
        {"uS letters", request("GET", kPrefix + "CreateStokStream/abc"), 400, "argument uS of CreateStokStream"},
        {"uS empty", request("GET", kPrefix + "CreateStokStream/"), 400, "argument uS"},
        {"uS leading space", request("GET", kPrefix + "CreateStokStream/%201"), 400, "argument uS"},
        {"uS over 32 bits", request("GET", kPrefix + "CreateStokStream/2147483648"), 400, "argument uS"},
        {"uS expression", request("GET", kPrefix + "CreateCariStream/1;DROP"), 400, "argument uS"},
        {"uS plus sign", request("GET", kPrefix + "CreateBirimStream/+1"), 400, "argument uS"},
        {"uS decimal", request("GET", kPrefix + "CreatePictureStream/1.5"), 400, "argument uS"},
        {"uS missing", request("GET", kPrefix + "CreateStokStream"), 400, "takes 1 argument"},
        {"uS on a store method", request("GET", kPrefix + "CreateBolgeCarilerStream/x"), 400, "argument uS"},
        {"tip above 8", request("POST", kPrefix + "%22ReadFatura%22/9", "Bearer test-key", "abc"), 400, "from 0 to 8"},
        {"tip negative", request("POST", kPrefix + "%22ReadFatura%22/-1", "Bearer test-key", "abc"), 400,
         "from 0 to 8"},
        {"warehouse tip above 2", request("POST", kPrefix + "%22ReadDepoHareket%22/3", "Bearer test-key", "abc"), 400,
         "from 0 to 2"},
        {"too many arguments", request("GET", kPrefix + "StartSend/1"), 400, "takes 0 argument"},
        {"body on a download", request("POST", kPrefix + "StartSend", "Bearer test-key", "x").replace("POST", "GET"),
         400, "takes no stream"},
        {"unknown method", request("GET", kPrefix + "DropTables"), 404, "unknown method"},
        {"name in other case", request("GET", kPrefix + "createstokstream/-1"), 404, "unknown method"},
        {"upload with GET", request("GET", kPrefix + "ReadFatura/1"), 405, "called with POST"},
        {"download with POST", request("POST", kPrefix + "%22CreateCariStream%22/-1"), 405, "called with GET"},
        {"PUT", request("PUT", kPrefix + "StartSend"), 405, "only GET and POST"},
        {"DELETE", request("DELETE", kPrefix + "StartSend"), 405, "only GET and POST"},
        {"other class", request("GET", "/datasnap/rest/DSAdmin/GetPlatformName"), 404, "not found"},
        {"root", request("GET", "/"), 404, "not found"},
        {"unknown file", request("GET", "/index.html"), 404, "not found"},
        {"post elsewhere", request("POST", "/upload", "Bearer test-key", "x"), 404, "not found"},
        {"file with POST", request("POST", "/page.html", "Bearer test-key", "x"), 405, "GET only"},
        {"adapter error", request("GET", kPrefix + "CreateEkstreStream/-1"), 500, "the ERP refused the statement"},
        {"malformed stream", request("POST", kPrefix + "%22ReadTalep%22"), 400, "TTalepBaslikRecord"},
    };
    InProcessServer server;
    QDir(server.programDir()).mkpath(QStringLiteral("www"));
    QFile page(server.programDir() + QStringLiteral("/www/page.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<p/>");
    page.close();
    // The first request of all also starts the TCP transport, which logs.
    server.onClient([&] { return BlockingHttpClient(server.httpPort()).call("GET", kPrefix + "StartRead", kTestKey); });
    server.probe().takeCalls();
    RefusalKinds kinds;
    for (const Bad& c : cases) {
        const qsizetype linesBefore = server.logLines().size();
        const HttpResult r = server.onClient([&] { return BlockingHttpClient(server.httpPort()).raw(c.raw); });
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.status, c.status) << r.body.toStdString();
        EXPECT_EQ(r.header("Content-Type"), QByteArray("application/json"));
        EXPECT_TRUE(errorText(r).contains(QLatin1String(c.error))) << errorText(r).toStdString();
        // Wrong keys, and whatever is not a remote method, need no key.
        const QString kind = c.status == 401 ? QStringLiteral("wrong key")
            : c.raw.contains(kPrefix)        ? QString()
                                             : QStringLiteral("no such file");
        const QStringList lines = server.logLines();
        if (!kinds.loggedAtOnce(kind)) {
            EXPECT_EQ(lines.size(), linesBefore) << "counted for the next line of its kind";
        } else {
            ASSERT_EQ(lines.size(), linesBefore + 1);
            EXPECT_TRUE(lines.back().contains(QString::number(c.status))) << lines.back().toStdString();
            EXPECT_FALSE(lines.back().contains(QStringLiteral("test-key")));
        }
        const QStringList calls = server.probe().takeCalls();
        const bool reachesAdapter = c.status == 500 || QByteArray(c.name) == "malformed stream";
        EXPECT_EQ(calls.isEmpty(), !reachesAdapter) << calls.join(QLatin1Char(' ')).toStdString();
    }
    const HttpResult after = server.onClient(
        [&] { return BlockingHttpClient(server.httpPort()).call("GET", kPrefix + "StartSend", kTestKey); });
    EXPECT_EQ(after.status, 200);
    EXPECT_EQ(after.body, QByteArray("StartSend"));
    EXPECT_EQ(after.header("WWW-Authenticate"), QByteArray());
    server.stop();
    kinds.expectReported(server.logLines());
}

TEST(BadRequests, UnauthorizedNamesTheScheme)
{
    InProcessServer server;
    const HttpResult r =
        server.onClient([&] { return BlockingHttpClient(server.httpPort()).request("GET", kPrefix + "StartSend"); });
    EXPECT_EQ(r.status, 401);
    EXPECT_EQ(r.header("WWW-Authenticate"), QByteArray("Bearer"));
}

TEST(BadRequests, BodiesOverTheLimitAreRefusedBeforeTheyAreRead)
{
    InProcessServer server(InProcessServer::Options{.withAdapter = true, .maxBodyBytes = 1024});
    const QByteArray upload = kPrefix + "%22ReadTalep%22";

    const HttpResult atLimit = server.onClient(
        [&] { return BlockingHttpClient(server.httpPort()).call("POST", upload, kTestKey, QByteArray(1024, 't')); });
    EXPECT_EQ(atLimit.status, 200);
    EXPECT_EQ(server.probe().takeCalls(), QStringList{QStringLiteral("ReadTalep(1024)")});

    struct Case {
        const char* name;
        QByteArray raw;
        int status;
        const char* error;
    };
    const Case cases[] = {
        {"one byte over", request("POST", upload, "Bearer test-key", QByteArray(1025, 't')), 413, "over the limit"},
        // Announced only: the answer comes from the head, no body is awaited.
        {"a terabyte announced",
         "POST " + upload
             + " HTTP/1.1\r\nAuthorization: Bearer test-key\r\nContent-Length: "
               "1099511627776\r\n\r\n",
         413, "over the limit"},
        // Without the key nothing is told of the limit.
        {"without key", "POST " + upload + " HTTP/1.1\r\nContent-Length: 5000\r\n\r\n", 401, "API key"},
        {"with a wrong key",
         "POST " + upload + " HTTP/1.1\r\nAuthorization: Bearer nope\r\nContent-Length: 5000\r\n\r\n", 401, "API key"},
        {"chunked body",
         "POST " + upload
             + " HTTP/1.1\r\nAuthorization: Bearer test-key\r\nTransfer-Encoding: "
               "chunked\r\n\r\n",
         411, "Content-Length"},
    };
    RefusalKinds kinds;
    for (const Case& c : cases) {
        const qsizetype linesBefore = server.logLines().size();
        const HttpResult r = server.onClient([&] { return BlockingHttpClient(server.httpPort()).raw(c.raw); });
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.header("Connection"), QByteArray("close"));
        EXPECT_TRUE(errorText(r).contains(QLatin1String(c.error))) << r.body.toStdString();
        // Refused from their heads, whoever sends them: one throttled kind
        // for wrong keys, one for the rest.
        const bool logged =
            kinds.loggedAtOnce(c.status == 401 ? QStringLiteral("wrong key") : QStringLiteral("refused from its head"));
        EXPECT_EQ(server.logLines().size(), linesBefore + (logged ? 1 : 0));
        EXPECT_TRUE(server.probe().takeCalls().isEmpty());
    }
    const HttpResult after =
        server.onClient([&] { return BlockingHttpClient(server.httpPort()).call("POST", upload, kTestKey, "ok"); });
    EXPECT_EQ(after.status, 200);
    server.stop();
    kinds.expectReported(server.logLines());
}
