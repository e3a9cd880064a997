/*
 * Checks when a socket really goes after deleteLater. Each test asks for the deletion, pumps the
 * deferred deletes by hand and looks through a QPointer, which turns null with the object. One
 * test owes two answers, the other none.
 */
#include "transport/HttpConnectionSocket.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTcpServer>

using vl::server::HttpConnectionSocket;

namespace {

void runDeferredDeletes()
{
    // processEvents alone does not deliver DeferredDelete events outside a running event loop, so
    // they are sent explicitly first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

TEST(HttpConnectionSocket, OutlivesItsPeerUntilEveryRequestIsAnswered)
{
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    QPointer<HttpConnectionSocket> socket = new HttpConnectionSocket;
    socket->connectToHost(QHostAddress::LocalHost, listener.serverPort());
    ASSERT_TRUE(socket->waitForConnected(5000));
    ASSERT_TRUE(listener.waitForNewConnection(5000));
    socket->setRequestsReceived(2);

    // The HTTP server deletes the socket when the peer hangs up ...
    socket->deleteLater();
    runDeferredDeletes();
    ASSERT_TRUE(socket) << "two answers are still owed";

    // ... and answers later through it.
    socket->write("HTTP/1.1 200 OK\r\n");
    // One answer may take several writes: these two make one, so one of the two stays owed.
    socket->write("Content-Length: 0\r\n\r\n");
    runDeferredDeletes();
    ASSERT_TRUE(socket) << "one answer is still owed";
    socket->write("HTTP/1.1 200 OK\r\n");
    runDeferredDeletes();
    EXPECT_FALSE(socket) << "deleted once the last answer is written";
}

TEST(HttpConnectionSocket, WithNothingOwedItGoesAtOnce)
{
    QPointer<HttpConnectionSocket> socket = new HttpConnectionSocket;
    socket->deleteLater();
    runDeferredDeletes();
    EXPECT_FALSE(socket);
}
