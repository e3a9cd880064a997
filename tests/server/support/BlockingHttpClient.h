#pragma once

// A small HTTP/1.1 client that blocks, for tests and benchmarks: it can run
// on any thread without an event loop, keeps its connection alive between
// requests, and can send raw bytes to try what a library client would not.

#include "wire/MethodCatalogue.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

class QTcpSocket;

namespace vl::test {

// The path every REST method's URL starts with.
inline const QByteArray kPrefix = wire::kRestPrefix;

struct HttpResult {
    int status = 0; // 0: no answer (see error)
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QString error;

    QByteArray header(QByteArrayView name) const;
};

class BlockingHttpClient {
public:
    explicit BlockingHttpClient(quint16 port, int timeoutMs = 15000);
    ~BlockingHttpClient();

    // Adds Host and Content-Length; extraHeaders are complete lines without CR LF.
    HttpResult request(const QByteArray& verb, const QByteArray& target, const QByteArray& body = {},
                       const QList<QByteArray>& extraHeaders = {});
    // With "Authorization: Bearer <key>".
    HttpResult call(const QByteArray& verb, const QByteArray& target, const QByteArray& key,
                    const QByteArray& body = {});
    // Sends bytes as they are and reads one response.
    HttpResult raw(const QByteArray& bytes);

private:
    bool connectIfNeeded(HttpResult& result);
    HttpResult readResponse();

    quint16 m_port;
    int m_timeoutMs;
    std::unique_ptr<QTcpSocket> m_socket;
};

} // namespace vl::test
