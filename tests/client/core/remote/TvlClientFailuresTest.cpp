// Calls that cannot succeed: no server, a server that goes silent, a reply
// cut off or damaged, a call cancelled by its caller. Each fails with its
// own kind of RemoteError, in bounded time.

#include "client/core/remote/RemoteError.h"
#include "client/core/remote/ReplyPayload.h"
#include "client/core/remote/TvlClient.h"

#include "records/Zlib.h"
#include "wire/MethodCatalogue.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>

namespace {

using vl::client::RemoteError;
using vl::client::TvlClient;

// Runs f on a thread of its own while this thread serves the test's sockets.
template <class F>
auto offThread(F f)
{
    // The async policy is required: a deferred future would never report ready, and the loop below
    // would not end.
    auto future = std::async(std::launch::async, std::move(f));
    // The server sockets live on this thread, so their events have to be processed here while f
    // blocks on its own thread.
    while (future.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // An exception thrown by f is thrown again here, which is how the callers see a RemoteError
    // from the other thread.
    return future.get();
}

// A loopback server that answers every request with the given bytes and
// then closes the connection; with no answer it reads and stays silent.
class RawServer {
public:
    explicit RawServer(QByteArray answer = {})
        : m_answer(std::move(answer))
    {
        // No port is given, so the system picks a free one and tests can run side by side.
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                // The socket is also the context object, so the handler goes away together with
                // it.
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request may arrive in several pieces. They are collected, and no answer is
                    // sent before the blank line that ends the headers.
                    m_request += socket->readAll();
                    if (m_answer.isEmpty() || !m_request.contains("\r\n\r\n"))
                        return;
                    socket->write(m_answer);
                    socket->flush();
                    // Closes only after the pending bytes are written, so a short body is short
                    // because the test made it so.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    const QByteArray& request() const { return m_request; }

private:
    QTcpServer m_server;
    QByteArray m_answer;
    QByteArray m_request;
};

// Returns the error a call ends with, so that tests can look at its kind and message. A call that
// succeeds is recorded as a failure and yields a ServerError with no text, which keeps the caller
// running.
RemoteError failureOf(TvlClient& client, const char* method, const QStringList& args = {})
{
    const vl::wire::MethodInfo* info = vl::wire::findMethod(QString::fromLatin1(method));
    try {
        // Unpacking is part of the attempt, because a damaged zlib body may come to light only in
        // replyPayload, after the HTTP call itself has succeeded.
        offThread([&] { return vl::client::replyPayload(*info, client.call(*info, args)); });
    } catch (const RemoteError& e) {
        return e;
    }
    ADD_FAILURE() << method << " did not fail";
    return RemoteError(RemoteError::Kind::ServerError, QString());
}

// The timeout of 400 ms keeps the test with the silent server short. The client is returned so
// that the call can be nested or chained.
TvlClient& aim(TvlClient& client, quint16 port)
{
    client.setHost(QStringLiteral("127.0.0.1"));
    client.setPort(port);
    client.setApiKey(QStringLiteral("k"));
    client.setTimeout(400);
    return client;
}

// Asks the system for a free port and gives it up again, so a connection to it is refused at once
// instead of running into the timeout.
quint16 closedPort()
{
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost));
    return probe.serverPort(); // free again once probe is gone
}

TEST(TvlClientFailures, NoServerReadsServerBulunamadi)
{
    TvlClient client;
    const RemoteError e = failureOf(aim(client, closedPort()), "StartSend");
    EXPECT_EQ(e.kind(), RemoteError::Kind::Unreachable);
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("Server Bulunamadı"))) << e.message().toStdString();
    EXPECT_THROW(offThread([&] { client.testConnection(); }), RemoteError);

    // A client without an address must fail in the same way as one whose server is down.
    TvlClient noAddress;
    const RemoteError missing = failureOf(noAddress, "StartSend");
    EXPECT_EQ(missing.kind(), RemoteError::Kind::Unreachable);
    EXPECT_TRUE(missing.message().startsWith(QStringLiteral("Server Bulunamadı")));
}

// A timeout has a kind of its own but shows the same opening words as an unreachable server, so
// callers have to tell them apart by kind and not by text.
TEST(TvlClientFailures, ASilentServerTimesOut)
{
    RawServer silent;
    TvlClient client;
    const RemoteError e = failureOf(aim(client, silent.port()), "CreateCariStream", {QStringLiteral("-1")});
    EXPECT_EQ(e.kind(), RemoteError::Kind::Timeout);
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("Server Bulunamadı"))) << e.message().toStdString();
    // The request had gone out as the contract says.
    EXPECT_TRUE(silent.request().startsWith("GET /datasnap/rest/TvlServerMethods/CreateCariStream/-1 HTTP/1.1"));
    EXPECT_TRUE(silent.request().contains("Authorization: Bearer k\r\n"));
}

TEST(TvlClientFailures, ACutOrDamagedReplyIsNotTakenForData)
{
    const QByteArray zlib = vl::records::compressZlib(QByteArray(3000, 'r'));
    // The first reply announces 100 bytes and ends after 40, so HTTP itself is broken. The other
    // two have a Content-Length that fits their body, and only the zlib stream gives them away.
    const struct {
        const char* name;
        QByteArray answer;
    } cases[] = {
        {"body shorter than its length",
         "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: 100\r\n\r\n"
             + QByteArray(40, 'a')},
        {"zlib stream cut off",
         "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
             + QByteArray::number(zlib.size() / 2) + "\r\n\r\n" + zlib.left(zlib.size() / 2)},
        {"not a zlib stream",
         "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: 5\r\n\r\nhello"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawServer server(c.answer);
        TvlClient client;
        const RemoteError e = failureOf(aim(client, server.port()), "CreateCariStream", {QStringLiteral("-1")});
        EXPECT_EQ(e.kind(), RemoteError::Kind::BadReply) << e.message().toStdString();
    }
}

// The body is plain text, so the message has to be taken from it as it stands. ReadFatura goes out
// as a POST, and there the method name is wrapped in encoded quotes.
TEST(TvlClientFailures, AnErrorReplyWithoutJsonStillSaysWhatHappened)
{
    RawServer server("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 11\r\n\r\nmaintenance");
    TvlClient client;
    const RemoteError e = failureOf(aim(client, server.port()), "ReadFatura", {QStringLiteral("1")});
    EXPECT_EQ(e.kind(), RemoteError::Kind::ServerError);
    EXPECT_EQ(e.httpStatus(), 503);
    EXPECT_TRUE(e.message().contains(QStringLiteral("maintenance")));
    EXPECT_TRUE(server.request().startsWith("POST /datasnap/rest/TvlServerMethods/%22ReadFatura%22/1 HTTP/1.1"));
}

TEST(TvlClientFailures, TheCallersCancelFlagAbortsAWaitingCall)
{
    RawServer silent;
    TvlClient client;
    // Replaces the 400 ms set by aim, so that within the test's time only the flag can end the
    // call.
    aim(client, silent.port()).setTimeout(60000);
    std::atomic_bool cancel{false};
    // The client gets a pointer, so the flag has to outlive the call that watches it.
    client.setCancelFlag(&cancel);
    auto failure = std::async(std::launch::async, [&]() -> RemoteError::Kind {
        try {
            client.vlServerMethodsClient().CreateStokStream(QStringLiteral("-1"));
        } catch (const RemoteError& e) {
            return e.kind();
        }
        // Returned when the call ends without an error, which then fails the comparison with
        // Cancelled.
        return RemoteError::Kind::ServerError;
    });
    // Waits until the server holds the whole request header, so the flag is raised while the call
    // is waiting for its reply and not before it was sent.
    while (!silent.request().contains("\r\n\r\n"))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    cancel = true;
    // Events are served until the call has returned, because the silent server still lives on this
    // thread.
    while (failure.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(failure.get(), RemoteError::Kind::Cancelled);
}

} // namespace
