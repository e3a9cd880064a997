#pragma once

// The HTTP side of the server. Remote calls under
//   /datasnap/rest/TvlServerMethods/<Method>/<arg1>/<arg2>   (GET downloads)
//   /datasnap/rest/TvlServerMethods/%22<Method>%22/<args>    (POST uploads, raw stream body)
// need "Authorization: Bearer <key>" and go to the dispatcher, which runs
// them on its worker pools; every other GET is a static file from www/
// (serverfunctions.js regenerated there when stale, checked at the first
// request for it in a run) or 404. Errors are
// answered as {"error": "..."} and logged: the refusals of the dispatcher
// one line each, those a peer without the key can cause throttled
// (RefusalLogs).
//
// Lives on the thread that runs its event loop (the main thread).

#include "remote/ApiKey.h"
#include "transport/ConnectionLimits.h"
#include "transport/StaticFiles.h"

#include <QFuture>
#include <QHttpServer>
#include <QObject>

namespace vl {
class ServerLog;
} // namespace vl

namespace vl::server {

class HttpListener;
class OpenConnections;
class RemoteDispatcher;
struct RefusalLogs;

class RestServer : public QObject {
    Q_OBJECT
public:
    struct Config {
        QString wwwDir;      // static files
        QString programFile; // serverfunctions.js is rewritten when older than this
        // Larger request bodies, and bodies larger than their remote method
        // can ever need (UploadLimits), get 413 before they are read.
        qint64 maxBodyBytes;
        ConnectionLimits limits;
    };

    // dispatcher, connections, log and refusals must outlive the server. A
    // request with a body and without the key gets 401 from its head, unread.
    RestServer(Config config, RemoteDispatcher& dispatcher, ApiKey key, OpenConnections& connections, ServerLog& log,
               RefusalLogs& refusals, QObject* parent = nullptr);
    ~RestServer() override;

    // Listens on every interface; port 0 picks a free one. On failure error
    // holds the system's message.
    bool listen(quint16 port, QString* error);
    quint16 port() const;
    // Stops accepting connections; open ones are dropped with the server.
    void close();

signals:
    // Emitted for every request, before it is answered.
    void requestReceived();

private:
    QFuture<QHttpServerResponse> answerRemote(const QHttpServerRequest& request);
    void answerOther(const QHttpServerRequest& request, QHttpServerResponder&& responder);

    Config m_config;
    RemoteDispatcher& m_dispatcher;
    ApiKey m_key;
    OpenConnections& m_connections;
    ServerLog& m_log;
    RefusalLogs& m_refusals;
    StaticFiles m_files;
    QHttpServer m_http;
    HttpListener* m_listener = nullptr; // owned by m_http once bound
    bool m_scriptRefreshed = false;     // serverfunctions.js was checked in this run
};

} // namespace vl::server
