#include "client/core/remote/TvlClient.h"

#include "client/core/remote/RemoteError.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/settings/TActiveUser.h"
#include "client/core/texts/ConvertError.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <stdexcept>

namespace vl::client {

namespace {

constexpr int kCancelPollMs = 50;
constexpr qsizetype kErrorTextLimit = 300;

// The server's {"error": "..."} text, or what the body says otherwise.
QString errorText(const QByteArray& body, const QString& fallback)
{
    const QJsonDocument json = QJsonDocument::fromJson(body);
    if (json.isObject()) {
        const QString error = json.object().value(QStringLiteral("error")).toString();
        if (!error.isEmpty())
            return error;
    }
    const QString text = QString::fromUtf8(body.left(kErrorTextLimit)).trimmed();
    return text.isEmpty() ? fallback : text;
}

} // namespace

struct TvlClient::Answer {
    int status = 0; // 0: no HTTP answer
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorString;
    QVariant declaredLength;
    bool timedOut = false;
    bool cancelled = false;
};

TvlClient::TvlClient() = default;
TvlClient::~TvlClient() = default;

int TvlClient::portFromText(const QString& text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw ConvertError(QStringLiteral("Port: \"%1\" geçerli bir tam sayı değil").arg(text));
    return port;
}

void TvlClient::configure(const ClientSettings& settings, const TActiveUser& user)
{
    setHost(settings.ReadSetting(ServerAddressKey(user), QString()));
    const QString port = settings.ReadSetting(QStringLiteral("PORT"), QString());
    setPort(port.trimmed().isEmpty() ? kDefaultPort : portFromText(port));
    setApiKey(settings.apiKey());
}

TvlServerMethodsClient& TvlClient::vlServerMethodsClient()
{
    if (!m_proxy)
        m_proxy = std::make_unique<TvlServerMethodsClient>(*this);
    return *m_proxy;
}

QString TvlClient::serverName() const
{
    return QStringLiteral("%1:%2").arg(m_host).arg(m_port);
}

void TvlClient::checkAddress() const
{
    if (m_host.isEmpty())
        throw RemoteError(RemoteError::Kind::Unreachable,
                          QStringLiteral("Server Bulunamadı: sunucu adresi girilmemiş"));
    if (m_port < 1 || m_port > 65535)
        throw RemoteError(RemoteError::Kind::Unreachable,
                          QStringLiteral("Server Bulunamadı: %1 geçerli bir port numarası değil").arg(m_port));
}

QUrl TvlClient::urlFor(const QString& path) const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(m_host);
    url.setPort(m_port);
    url.setPath(path, QUrl::StrictMode);
    if (!url.isValid())
        throw RemoteError(RemoteError::Kind::Unreachable,
                          QStringLiteral("Server Bulunamadı: \"%1\" geçerli bir sunucu adresi değil").arg(m_host));
    return url;
}

TvlClient::Answer TvlClient::exchange(const QUrl& url, wire::HttpVerb verb, const QByteArray& body)
{
    Answer answer;
    if (m_cancel && m_cancel->load()) {
        answer.cancelled = true;
        return answer;
    }
    // A manager belongs to the thread that made it: without a kept
    // connection each call makes its own on the calling thread.
    std::unique_ptr<QNetworkAccessManager> callsOwn;
    if (!m_keepConnection)
        callsOwn = std::make_unique<QNetworkAccessManager>();
    else if (!m_manager)
        m_manager = std::make_unique<QNetworkAccessManager>();
    QNetworkAccessManager& manager = callsOwn ? *callsOwn : *m_manager;
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + m_apiKey.toUtf8());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    if (verb == wire::HttpVerb::Post)
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));

    QNetworkReply* reply = verb == wire::HttpVerb::Get ? manager.get(request) : manager.post(request, body);
    const std::unique_ptr<QNetworkReply> owner(reply);

    QEventLoop loop;
    QTimer silence;
    silence.setSingleShot(true);
    QObject::connect(&silence, &QTimer::timeout, &loop, [&] {
        answer.timedOut = true;
        reply->abort();
    });
    // Any sign of life restarts the timeout: a large page or picture may take
    // longer than the timeout as a whole without the server ever stalling.
    const auto alive = [&] { silence.start(m_timeoutMs); };
    QObject::connect(reply, &QNetworkReply::uploadProgress, &loop, alive);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, alive);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, alive);
    QTimer cancelPoll;
    if (m_cancel) {
        QObject::connect(&cancelPoll, &QTimer::timeout, &loop, [&] {
            if (m_cancel->load()) {
                answer.cancelled = true;
                reply->abort();
            }
        });
        cancelPoll.start(kCancelPollMs);
    }
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    silence.start(m_timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isOpen())
        answer.body = reply->readAll();
    answer.error = reply->error();
    answer.errorString = reply->errorString();
    answer.declaredLength = reply->header(QNetworkRequest::ContentLengthHeader);
    return answer;
}

void TvlClient::checkReached(const Answer& answer, const QString& cancelled, const QString& unanswered) const
{
    if (answer.cancelled)
        throw RemoteError(RemoteError::Kind::Cancelled, cancelled);
    if (answer.timedOut)
        throw RemoteError(RemoteError::Kind::Timeout,
                          QStringLiteral("Server Bulunamadı: %1 %2 %3 saniye içinde yanıt vermedi")
                              .arg(serverName(), unanswered)
                              .arg(m_timeoutMs / 1000.0));
    if (answer.status == 0)
        throw RemoteError(RemoteError::Kind::Unreachable,
                          QStringLiteral("Server Bulunamadı: %1 (%2)").arg(serverName(), answer.errorString));
    if (answer.status == 401)
        throw RemoteError(RemoteError::Kind::Unauthorized,
                          QStringLiteral("%1 sunucusu API anahtarını kabul etmedi: %2")
                              .arg(serverName(), errorText(answer.body, answer.errorString)),
                          answer.status);
}

QByteArray TvlClient::call(const wire::MethodInfo& method, const QStringList& args, const QByteArray& stream)
{
    if (args.size() != method.argCount)
        throw std::invalid_argument(QStringLiteral("%1 takes %2 arguments, %3 given")
                                        .arg(method.qName())
                                        .arg(method.argCount)
                                        .arg(args.size())
                                        .toStdString());
    if (!method.takesStream && !stream.isEmpty())
        throw std::invalid_argument(QStringLiteral("%1 takes no stream").arg(method.qName()).toStdString());
    checkAddress();

    QString path = QString::fromLatin1(wire::kRestPrefix);
    path += method.isUpload() ? QStringLiteral("%22") + method.qName() + QStringLiteral("%22") : method.qName();
    for (const QString& arg : args)
        path += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(arg));

    const Answer answer = exchange(urlFor(path), method.verb, stream);
    const QString name = method.qName();
    checkReached(answer, QStringLiteral("%1 çağrısı iptal edildi").arg(name), QStringLiteral("%1 çağrısına").arg(name));
    if (answer.status < 200 || answer.status > 299)
        throw RemoteError(RemoteError::Kind::ServerError,
                          QStringLiteral("%1 sunucuda başarısız oldu (HTTP %2): %3")
                              .arg(name)
                              .arg(answer.status)
                              .arg(errorText(answer.body, answer.errorString)),
                          answer.status);
    if (answer.error != QNetworkReply::NoError
        || (answer.declaredLength.isValid() && answer.declaredLength.toLongLong() != answer.body.size()))
        throw RemoteError(RemoteError::Kind::BadReply,
                          QStringLiteral("%1 yanıtı %2 bayttan sonra kesildi: %3")
                              .arg(name)
                              .arg(answer.body.size())
                              .arg(answer.errorString));
    return answer.body;
}

void TvlClient::testConnection()
{
    checkAddress();
    // A connection opened and closed again, with no request on it: the
    // server has no method to call for a test, and a call of none is an
    // error in its log. The first real call checks the key.
    QTcpSocket socket;
    QEventLoop loop;
    bool timedOut = false;
    bool cancelled = false;
    QTimer silence;
    silence.setSingleShot(true);
    QObject::connect(&silence, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QTimer cancelPoll;
    if (m_cancel) {
        QObject::connect(&cancelPoll, &QTimer::timeout, &loop, [&] {
            if (m_cancel->load()) {
                cancelled = true;
                loop.quit();
            }
        });
        cancelPoll.start(kCancelPollMs);
    }
    QObject::connect(&socket, &QTcpSocket::connected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    silence.start(m_timeoutMs);
    socket.connectToHost(m_host, quint16(m_port));
    if (socket.state() != QAbstractSocket::ConnectedState && socket.state() != QAbstractSocket::UnconnectedState)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    const bool connected = socket.state() == QAbstractSocket::ConnectedState;
    const QString error = socket.errorString();
    socket.abort();
    if (connected)
        return;
    if (cancelled)
        throw RemoteError(RemoteError::Kind::Cancelled, QStringLiteral("Bağlantı testi iptal edildi"));
    if (timedOut)
        throw RemoteError(RemoteError::Kind::Timeout,
                          QStringLiteral("Server Bulunamadı: %1 %2 saniye içinde yanıt vermedi")
                              .arg(serverName())
                              .arg(m_timeoutMs / 1000.0));
    throw RemoteError(RemoteError::Kind::Unreachable,
                      QStringLiteral("Server Bulunamadı: %1 (%2)").arg(serverName(), error));
}

} // namespace vl::client
