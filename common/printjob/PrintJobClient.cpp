/*
 * Runs one print job as a blocking exchange on a socket of its own. send and sendDepoHareket build
 * the lines that open the job, and exchange adds the size line and the block, then waits for the
 * reply. A failed connection, write or wait for the reply leaves through the fail lambda as a
 * PrintJobError.
 */
#include "printjob/PrintJobClient.h"

#include "printjob/PrintJobError.h"
#include "printjob/PrintJobWire.h"

#include <QTcpSocket>

namespace vl::print {

namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");

} // namespace

PrintJobClient::PrintJobClient(QString host, quint16 port)
    : m_host(std::move(host))
    , m_port(port)
{
}

void PrintJobClient::setTimeouts(int connectMs, int replyMs)
{
    m_connectMs = connectMs;
    m_replyMs = replyMs;
}

QString PrintJobClient::failureMessage(const QString& detail)
{
    return QStringLiteral("Print Server'a bağlantı Hatası\r") + detail;
}

qint64 PrintJobClient::send(PrintCommandId command, const QByteArray& block) const
{
    const PrintCommand& c = printCommand(command);
    // A command with extra lines would be sent without them here; PRINTDEPOHAREKET goes through
    // sendDepoHareket.
    Q_ASSERT(c.extraLines == 0);
    return exchange(QByteArray(c.name.data(), c.name.size()) + kCrLf, block);
}

qint64 PrintJobClient::sendDepoHareket(const QString& girisDepo, const QString& cikisDepo, const QString& personel,
                                       const QByteArray& block) const
{
    const PrintCommand& c = printCommand(PrintCommandId::PrintDepoHareket);
    QByteArray head = QByteArray(c.name.data(), c.name.size()) + kCrLf;
    head += asciiLine(girisDepo) + kCrLf;
    head += asciiLine(cikisDepo) + kCrLf;
    head += personel.toUtf8() + kCrLf;
    return exchange(head, block);
}

qint64 PrintJobClient::exchange(const QByteArray& head, const QByteArray& block) const
{
    QTcpSocket socket;
    auto fail = [&](const QString& what) -> PrintJobError {
        // UnknownSocketError is also the value before any error has occurred, when errorString()
        // would add nothing useful. The text is read before abort() closes the socket.
        const QString detail = socket.error() == QAbstractSocket::UnknownSocketError
            ? what
            : what + QStringLiteral(": ") + socket.errorString();
        socket.abort();
        return PrintJobError(failureMessage(detail));
    };
    socket.connectToHost(m_host, m_port);
    if (!socket.waitForConnected(m_connectMs))
        throw fail(QStringLiteral("no connection to %1:%2").arg(m_host).arg(m_port));
    // The size counts the block alone: 1200 bytes for PRINTFATURA travel as
    // "PRINTFATURA\r\n1200\r\n" and then the block.
    socket.write(head + QByteArray::number(block.size()) + kCrLf);
    socket.write(block);
    // The limit applies to each wait, not to their sum, so a large block may take longer than
    // m_replyMs while it keeps moving.
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(m_replyMs))
            throw fail(QStringLiteral("the job could not be sent"));
    // TCP may deliver the reply in pieces, so reading waits until all of its bytes are there.
    while (socket.bytesAvailable() < kPrintReplyBytes)
        if (!socket.waitForReadyRead(m_replyMs))
            throw fail(QStringLiteral("no reply from the print server"));
    const qint64 received = readPrintReply(socket.read(kPrintReplyBytes));
    socket.disconnectFromHost();
    return received;
}

} // namespace vl::print
