/*
 * Serves remote calls under the REST prefix and static files elsewhere, through one QHttpServer
 * bound to an HttpListener. listen() packs the configuration into the rules each connection's
 * guard applies before the server reads a request. What passes goes to answerRemote(), which
 * checks the key and hands the call to the dispatcher, or to answerOther(), which resolves a file
 * under the www directory without asking for a key. Both paths share the throttled refusal logs
 * and the JSON error body.
 */
#include "transport/RestServer.h"

#include "core/ServerLog.h"
#include "remote/RemoteDispatcher.h"
#include "remote/ServerFunctionsScript.h"
#include "remote/UploadLimits.h"
#include "transport/HttpListener.h"
#include "transport/RefusalLogs.h"

#include "wire/MethodCatalogue.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

namespace vl::server {

namespace {

using Status = QHttpServerResponse::StatusCode;

QByteArray errorBody(const QString& error)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("error"), error}}).toJson(QJsonDocument::Compact);
}

QHttpServerResponse errorResponse(int status, const QString& error)
{
    QHttpServerResponse response("application/json", errorBody(error), static_cast<Status>(status));
    if (status == 401)
        response.addHeader("WWW-Authenticate", "Bearer");
    return response;
}

QHttpServerResponse toResponse(const RemoteReply& reply)
{
    // A failure is sent as JSON with its own status, a success as raw bytes with the default 200.
    if (!reply.ok())
        return errorResponse(reply.status, reply.error);
    return QHttpServerResponse("application/octet-stream", reply.body);
}

// Header names are compared without regard to case; the first match wins, and a missing header
// gives an empty value.
QByteArray headerValue(const QHttpServerRequest& request, QByteArrayView name)
{
    for (const auto& [key, value] : request.headers())
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

// No value for other verbs, which answerRemote() turns into a 405.
std::optional<wire::HttpVerb> verbOf(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return wire::HttpVerb::Get;
    case QHttpServerRequest::Method::Post: return wire::HttpVerb::Post;
    default: return std::nullopt;
    }
}

// One more refusal of a kind a peer without the key can cause.
void logRefusal(ThrottledLog& kind, const QString& peer, const QString& request, int status, const QString& reason)
{
    kind.warning([peer, request, status, reason] {
        return QStringLiteral("HTTP %1: %2 refused (%3): %4").arg(peer, request).arg(status).arg(reason);
    });
}

QString methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Head: return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    default: return QStringLiteral("other");
    }
}

// The segments of a REST path after the prefix, each percent-decoded: the
// method name, without the double quotes uploads send it in, then its
// arguments.
QStringList restSegments(const QString& encodedPath)
{
    // The prefix is cut by length alone, so callers must have checked that the path begins with
    // it.
    const QString rest = encodedPath.mid(QString::fromLatin1(wire::kRestPrefix).size());
    // Splitting comes before decoding, so an encoded slash stays inside its argument:
    // %22Put%22/a%2Fb gives the method Put and the one argument a/b. The list has at least one
    // entry even for an empty rest, which keeps front() valid.
    QStringList segments = rest.split(QLatin1Char('/'));
    for (QString& s : segments)
        s = QUrl::fromPercentEncoding(s.toUtf8());
    QString& method = segments.front();
    if (method.size() >= 2 && method.startsWith(QLatin1Char('"')) && method.endsWith(QLatin1Char('"')))
        method = method.mid(1, method.size() - 2);
    return segments;
}

// The largest body a request for target can ever need: what its remote
// method's stream can hold, the general limit for anything else.
qint64 bodyLimitForTarget(QByteArrayView target, qint64 maxBodyBytes)
{
    // The encoded form is kept for restSegments(), and taking the path drops any query.
    const QString path = QUrl(QString::fromLatin1(target)).path(QUrl::FullyEncoded);
    if (!path.startsWith(QLatin1String(wire::kRestPrefix)))
        return maxBodyBytes;
    // The name is extracted by the same function as for the call itself, so the limit is looked up
    // for the method that will be called.
    return UploadLimits::largestStream(restSegments(path).front(), maxBodyBytes);
}

RemoteRequest remoteRequestFrom(const QHttpServerRequest& request, const QString& origin)
{
    QStringList segments = restSegments(request.url().path(QUrl::FullyEncoded));
    RemoteRequest call;
    call.method = segments.takeFirst();
    // A method without arguments may be called with a trailing slash.
    if (segments.size() == 1 && segments.front().isEmpty()) {
        // "name/" splits into the name and one empty segment. That segment is dropped just for a
        // known method without arguments; otherwise it stays as an empty argument.
        const wire::MethodInfo* info = wire::findMethod(call.method);
        if (info && info->argCount == 0)
            segments.clear();
    }
    call.args = segments;
    call.verb = verbOf(request.method());
    call.body = request.body();
    call.origin = origin;
    return call;
}

} // namespace

// m_files takes its directory from m_config, because the config parameter has been moved from by
// then.
RestServer::RestServer(Config config, RemoteDispatcher& dispatcher, ApiKey key, OpenConnections& connections,
                       ServerLog& log, RefusalLogs& refusals, QObject* parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_dispatcher(dispatcher)
    , m_key(std::move(key))
    , m_connections(connections)
    , m_log(log)
    , m_refusals(refusals)
    , m_files(m_config.wwwDir)
{
    // Every known verb is routed here, so a wrong one under the prefix gets the key check and a
    // 405 from answerRemote() instead of falling to the file handler.
    m_http.route(QString::fromLatin1(wire::kRestPrefix) + QStringLiteral("<arg>"), QHttpServerRequest::Method::AnyKnown,
                 [this](const QUrl&, const QHttpServerRequest& request) { return answerRemote(request); });
    m_http.setMissingHandler([this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        answerOther(request, std::move(responder));
    });
}

RestServer::~RestServer() = default;

bool RestServer::listen(quint16 port, QString* error)
{
    HttpConnectionGuard::Rules rules;
    rules.maxBodyBytes = m_config.maxBodyBytes;
    rules.bodyLimitFor = [max = m_config.maxBodyBytes](QByteArrayView target) {
        return bodyLimitForTarget(target, max);
    };
    rules.limits = m_config.limits;
    rules.keyMatches = [key = m_key](QByteArrayView authorization) { return key.matchesBearer(authorization); };
    rules.refused = [this](const QString& peer, const QString& request, int status, const QString& reason) {
        // The guard's refusals are split by status: 401 counts as a wrong key, anything else as a
        // refused head.
        logRefusal(status == 401 ? m_refusals.httpWrongKey : m_refusals.httpRefusedHead, peer, request, status, reason);
    };
    // Without a parent, the listener is freed by the unique_ptr when listening fails, and
    // m_listener stays unset.
    auto listener = std::make_unique<HttpListener>(std::move(rules), m_connections, m_refusals, m_log);
    if (!listener->startListening(QHostAddress::Any, port)) {
        if (error)
            *error = listener->errorString();
        return false;
    }
    m_listener = listener.release();
    // bind() makes the HTTP server the listener's parent, which is why the unique_ptr gave it up.
    m_http.bind(m_listener);
    // Slots run in the order they were connected. Connecting after bind() lets the HTTP server
    // attach its readers first, which serverTookConnections() relies on.
    connect(m_listener, &QTcpServer::newConnection, m_listener, &HttpListener::serverTookConnections);
    return true;
}

quint16 RestServer::port() const
{
    // The port actually bound, which matters when listen() was given 0.
    return m_listener ? m_listener->serverPort() : 0;
}

void RestServer::close()
{
    if (m_listener)
        m_listener->stopListening();
}

QFuture<QHttpServerResponse> RestServer::answerRemote(const QHttpServerRequest& request)
{
    emit requestReceived();
    const QString peer = peerName(request.remoteAddress());
    const QString origin = QStringLiteral("HTTP ") + peer;
    const QString path = request.url().path(QUrl::FullyEncoded);
    // The guard asks for the key only when a request has a body, so a plain GET is first checked
    // here. It comes before the path and verb checks, so a peer without the key gets the same 401
    // whatever it asks for.
    if (!m_key.matchesBearer(headerValue(request, "authorization"))) {
        const QString reason = QStringLiteral("missing or wrong API key");
        logRefusal(m_refusals.httpWrongKey, peer, methodName(request.method()) + QLatin1Char(' ') + path, 401, reason);
        return QtFuture::makeReadyFuture(errorResponse(401, reason));
    }
    // The encoded path can differ from what the route matched, and restSegments() needs the
    // literal prefix.
    if (!path.startsWith(QLatin1String(wire::kRestPrefix))) {
        m_log.warning(QStringLiteral("%1: %2 refused (404): not found").arg(origin, path));
        return QtFuture::makeReadyFuture(errorResponse(404, QStringLiteral("not found")));
    }
    RemoteRequest call = remoteRequestFrom(request, origin);
    if (!call.verb) {
        m_log.warning(QStringLiteral("%1: %2 %3 refused (405): only GET and POST are served")
                          .arg(origin, methodName(request.method()), path));
        return QtFuture::makeReadyFuture(errorResponse(405, QStringLiteral("only GET and POST are served")));
    }
    return m_dispatcher.dispatch(std::move(call), [](const RemoteReply& reply) { return toResponse(reply); });
}

void RestServer::answerOther(const QHttpServerRequest& request, QHttpServerResponder&& responder)
{
    emit requestReceived();
    const QString path = request.url().path(QUrl::FullyEncoded);
    // Logs and answers in one step. The responder can answer once, so each use must return right
    // away.
    const auto refuse = [&](int status, const QString& error) {
        logRefusal(m_refusals.httpNotFound, peerName(request.remoteAddress()),
                   methodName(request.method()) + QLatin1Char(' ') + path, status, error);
        responder.write(errorBody(error), "application/json", static_cast<Status>(status));
    };
    const bool get = request.method() == QHttpServerRequest::Method::Get;
    const QString scriptPath = m_files.root() + QStringLiteral("/serverfunctions.js");
    // Once a run: the methods change only with the program, and a www/ that
    // cannot be written must not cost a write and a log line per request.
    if (get && path == QLatin1String("/serverfunctions.js") && !std::exchange(m_scriptRefreshed, true)) {
        QString error;
        // No outcome ends the request: after a failure, a script already in the directory can
        // still be served below.
        switch (ServerFunctionsScript::refresh(scriptPath, m_config.programFile, &error)) {
        case ServerFunctionsScript::Refresh::Written: m_log.add(QStringLiteral("%1 written").arg(scriptPath)); break;
        case ServerFunctionsScript::Refresh::Failed:
            m_log.error(QStringLiteral("serverfunctions.js could not be written: %1").arg(error));
            break;
        case ServerFunctionsScript::Refresh::Current: break;
        }
    }
    // The file is looked up before the verb is judged: a POST to a missing file gets 404, to an
    // existing one 405.
    const std::optional<StaticFiles::File> file = m_files.resolve(path);
    if (!file)
        return refuse(404, QStringLiteral("not found"));
    if (!get)
        return refuse(405, QStringLiteral("files are served to GET only"));
    // A file that vanished or became unreadable since it was resolved is answered like a missing
    // one.
    QFile f(file->path);
    if (!f.open(QIODevice::ReadOnly))
        return refuse(404, QStringLiteral("not found"));
    // The whole file is held in memory while it is sent.
    responder.write(f.readAll(), file->mimeType);
}

} // namespace vl::server
