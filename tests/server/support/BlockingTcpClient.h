#pragma once

// A blocking client of the server's TCP transport, for tests: frames out,
// frames back, no event loop needed.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QTcpSocket;

namespace vl::test {

class BlockingTcpClient {
public:
    explicit BlockingTcpClient(int timeoutMs = 15000);
    ~BlockingTcpClient();

    bool connectTo(quint16 port);
    QString error() const;

    // Writes bytes as they are (a frame, or something broken on purpose).
    void sendRaw(const QByteArray& bytes);
    void sendFrame(const QByteArray& payload);

    struct Frame {
        bool compressed = false;
        QByteArray payload; // inflated
    };
    // The next frame; nullopt when none arrives or the peer closed.
    std::optional<Frame> readFrame();

    // AUTH, then one call; nullopt when there is no well-formed reply.
    struct Reply {
        bool ok = false;
        QByteArray data;
        bool compressed = false;
    };
    std::optional<Reply> call(const QString& method, const QStringList& args, const QByteArray& stream = {});
    std::optional<Reply> authenticate(const QByteArray& key);

    // True once the server has closed the connection.
    bool closedByPeer();

private:
    // The next frame read as a reply.
    std::optional<Reply> readReply();

    int m_timeoutMs;
    std::unique_ptr<QTcpSocket> m_socket;
    QByteArray m_buffer;
};

} // namespace vl::test
