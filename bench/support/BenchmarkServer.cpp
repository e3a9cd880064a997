/*
 * Runs the server program for a benchmark. The constructor reserves a port, writes the settings
 * file the program will read, starts it and returns only after a TCP connection to the port
 * succeeds; a failed start throws with the program's log lines in the message.
 */
#include "BenchmarkServer.h"

#include "ProcessMemory.h"
#include "TestPorts.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QThread>

#include <stdexcept>

namespace vl::bench {

namespace {

// A refused connection comes back at once, so the 10 ms pause is what spaces the up to 1000 tries.
bool waitUntilListening(quint16 port)
{
    for (int i = 0; i < 1000; ++i) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (socket.waitForConnected(1000))
            return true;
        QThread::msleep(10);
    }
    return false;
}

} // namespace

BenchmarkServer::BenchmarkServer(const QString& database, int page, const QByteArray& apiKey,
                                 std::optional<int> readConnections)
    : m_port(test::reservedPortPair())
{
    if (m_port == 0)
        throw std::runtime_error("no free port");
    // Starts with its own line break and is placed right after APIKEY, so the setting stays inside
    // [SERVER]; without a value the line is left out.
    const QByteArray readers =
        readConnections ? "\r\nREADCONNECTIONS=" + QByteArray::number(*readConnections) : QByteArray();
    m_program.writeSettings("[SERVER]\r\nPORT=" + QByteArray::number(m_port) + "\r\nAPIKEY=" + apiKey + readers
                            + "\r\n[GENEL]\r\nERP=4M1A\r\nMAXSENDRECORD=" + QByteArray::number(page)
                            + "\r\n[DATABASE]\r\nDATABASE=" + database.toUtf8() + "\r\nUSER=SYSDBA\r\n");
    // The checks run in this order and stop at the first failure: the process starts, its log
    // reports the start within 60 seconds, the port accepts a connection.
    if (!m_program.start({QStringLiteral("-U")}) || !m_program.waitForLog(QStringLiteral("Server Başladı"), 60000)
        || !waitUntilListening(m_port))
        throw std::runtime_error("vlServer did not start: "
                                 + m_program.logLines().join(QLatin1Char('\n')).toStdString());
}

// Ask before stop(), since the figure comes from the /proc entry of the running process.
long BenchmarkServer::peakMemoryKb() const
{
    return ProcessMemory::peakKb(m_program.processId());
}

bool BenchmarkServer::stop()
{
    return m_program.terminate() == 0;
}

} // namespace vl::bench
