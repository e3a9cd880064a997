#pragma once

// The connection to vlServer: the server's host and port, the API key every
// call carries ("Authorization: Bearer <key>"), the timeout, and the proxy
// of the remote methods (vlServerMethodsClient). Every remote call of the
// client goes through call(), driven by the method catalogue: GET
// .../TvlServerMethods/<Method>/<args> for downloads, POST
// .../TvlServerMethods/%22<Method>%22/<args> with the stream as the raw body
// for uploads; arguments are percent-encoded path segments.
//
// Each user makes its own TvlClient (per download, per request, or one for
// the program's life), sets it up with configure() or the setters, and uses
// it from one thread at a time. A call blocks: it runs its own
// QNetworkAccessManager and event loop on the calling thread, so it works on
// any worker thread (a QThread or not); a client that keeps its connection
// (keepConnection) shares one manager between its calls instead. Do not call
// it on the GUI thread, where the nested event loop would run other screens'
// events: screens run their calls on a worker and show a busy indicator.
//
// Errors: every failure is thrown as RemoteError (see its kinds); a method
// whose arguments do not match the catalogue is a programming error and
// throws std::invalid_argument.

#include "client/core/remote/TvlServerMethodsClient.h"

#include "wire/MethodCatalogue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class QNetworkAccessManager;
class QUrl;

namespace vl::client {

class ClientSettings;
struct TActiveUser;

class TvlClient {
public:
    static constexpr int kDefaultPort = 1453;
    // Longest silence of the server during a call (connecting, sending the
    // request or receiving the reply) before the call gives up.
    static constexpr int kDefaultTimeoutMs = 60000;

    TvlClient();
    ~TvlClient();
    TvlClient(const TvlClient&) = delete;
    TvlClient& operator=(const TvlClient&) = delete;

    // Host and port may change between calls; the next call uses them.
    void setHost(const QString& host) { m_host = host.trimmed(); }
    const QString& host() const { return m_host; }
    void setPort(int port) { m_port = port; }
    int port() const { return m_port; }
    void setApiKey(const QString& key) { m_apiKey = key; }
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    // Every call from now on goes through one manager and its kept-alive
    // connection, which spares a download of many pages a new manager, HTTP
    // thread and connection per page. Only for a client made, used and
    // destroyed on one thread, where that manager lives.
    void keepConnection() { m_keepConnection = true; }
    int timeout() const { return m_timeoutMs; }
    // Polled while a call runs: once it is raised the call is aborted and
    // throws RemoteError Cancelled. The flag must outlive the client's calls;
    // null removes it.
    void setCancelFlag(const std::atomic_bool* flag) { m_cancel = flag; }

    // The server the signed-in user works with: the address under the key
    // ServerAddressKey(user) names (SERVERICIP inside the building, else
    // SERVERIP), PORT (1453 when absent), the API key APIKEY. Throws
    // ConvertError for a PORT that is not a number, SettingsError for an API
    // key that cannot be read.
    void configure(const ClientSettings& settings, const TActiveUser& user);

    // The port of a settings value or an edit box: a decimal integer, blanks
    // around it ignored. Throws ConvertError otherwise.
    static int portFromText(const QString& text);

    // Whether the server's port takes a connection, without calling any
    // method; the key is checked by the first call. Throws RemoteError
    // (Unreachable, Timeout, Cancelled).
    void testConnection();

    // The proxy of the remote methods, made on the first use; the same
    // object afterwards, living as long as this client.
    TvlServerMethodsClient& vlServerMethodsClient();

    // Calls method with its arguments in declared order (texts as they are,
    // integers as decimal text) and, for an upload, stream as the body.
    // Returns the reply body as the server sent it: compressed where the
    // catalogue says so (see replyPayload), empty for a procedure.
    QByteArray call(const wire::MethodInfo& method, const QStringList& args, const QByteArray& stream = {});

private:
    struct Answer;
    Answer exchange(const QUrl& url, wire::HttpVerb verb, const QByteArray& body);
    QUrl urlFor(const QString& path) const;
    QString serverName() const;
    // Throws RemoteError Unreachable when host or port cannot be used.
    void checkAddress() const;
    // Throws RemoteError for an exchange that was cancelled (with the text
    // cancelled), timed out (the server's name, then unanswered), reached no
    // server, or whose key the server refused.
    void checkReached(const Answer& answer, const QString& cancelled, const QString& unanswered) const;

    QString m_host;
    int m_port = kDefaultPort;
    QString m_apiKey;
    int m_timeoutMs = kDefaultTimeoutMs;
    const std::atomic_bool* m_cancel = nullptr;
    std::unique_ptr<TvlServerMethodsClient> m_proxy;
    bool m_keepConnection = false;
    std::unique_ptr<QNetworkAccessManager> m_manager; // when the connection is kept
};

} // namespace vl::client
