/*
 * Runs the server as a child process and reads its database file between runs. The constructor
 * reserves the ports and writes the settings, start launches the process and polls its log and
 * port, and stop or signal ends it and returns the exit code. The queries open the database file
 * themselves and refuse while the process runs, so a test starts, works, stops and then reads. The
 * port is chosen once per object, so a later start serves at the same address.
 */
#include "ErpProgram.h"

#include "TestPorts.h"
#include "demoerp/FirebirdConnection.h"

#include <QDirIterator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <stdexcept>

#include <sys/types.h>

namespace vl::test {

namespace {

bool answers(quint16 port)
{
    // A connection made within one second is the whole test; nothing is sent, and the socket
    // closes on return.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(1000);
}

int linesWith(const QStringList& lines, const QString& text)
{
    int n = 0;
    for (const QString& line : lines)
        n += line.contains(text) ? 1 : 0;
    return n;
}

const QString kStarted = QStringLiteral("Server Başladı");

} // namespace

ErpProgram::ErpProgram(int maxSendRecord, const QByteArray& genel)
    : m_port(reservedPortPair())
{
    if (m_port == 0)
        throw std::runtime_error("no free port pair for vlServer");
    // The lines of genel stand before the [DATABASE] header so that they fall under [GENEL]. Each
    // must end in CRLF, or the header would run into the last of them.
    m_process.writeSettings("[SERVER]\r\nPORT=" + QByteArray::number(m_port) + "\r\nAPIKEY=" + apiKey()
                            + "\r\n[GENEL]\r\nERP=4M1A\r\nMAXSENDRECORD=" + QByteArray::number(maxSendRecord) + "\r\n"
                            + genel + "[DATABASE]\r\nDATABASE=" + databasePath().toUtf8() + "\r\nUSER=SYSDBA\r\n");
}

QString ErpProgram::databasePath() const
{
    return m_process.path(QStringLiteral("4M1A.FDB"));
}

QByteArray ErpProgram::apiKey()
{
    return QByteArrayLiteral("end-to-end-key");
}

void ErpProgram::start(bool addExtraTables)
{
    // The log keeps the lines of earlier runs: wait for one more start line.
    const int startsBefore = linesWith(m_process.logLines(), kStarted);
    if (!m_process.start(addExtraTables ? QStringList{QStringLiteral("-U")} : QStringList{}))
        throw std::runtime_error("vlServer did not start: " + m_process.standardError().toStdString());
    // The sleeps alone add up to 30 seconds (3000 times 10 ms); slow connection attempts come on
    // top.
    for (int i = 0; i < 3000; ++i) {
        if (!m_process.isRunning())
            break;
        // After one earlier run the log already holds one start line, so the second is awaited
        // before the port is tried.
        if (linesWith(m_process.logLines(), kStarted) > startsBefore && answers(m_port))
            return;
        QThread::msleep(10);
    }
    throw std::runtime_error("vlServer does not serve: " + m_process.logLines().join(QLatin1Char('\n')).toStdString());
}

int ErpProgram::stop()
{
    return m_process.terminate();
}

int ErpProgram::signal(int sig)
{
    // The check for a positive pid matters: kill with 0 would signal the test's own process group.
    if (const qint64 pid = m_process.processId(); pid > 0)
        ::kill(pid_t(pid), sig);
    return m_process.waitForExit();
}

int ErpProgram::scriptCount(const char* kind) const
{
    int n = 0;
    QDirIterator it(m_process.path(QStringLiteral("SQL/")) + QLatin1String(kind), {QStringLiteral("*.SQL")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

std::vector<QSqlRecord> ErpProgram::rows(const QString& sql) const
{
    if (m_process.isRunning())
        throw std::logic_error("the back office is read while vlServer is stopped");
    tools::FirebirdConnection connection(databasePath());
    QSqlQuery q(connection.db());
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw std::runtime_error(sql.toStdString() + ": " + q.lastError().text().toStdString());
    // The records are copied out to outlive the query and the connection, both local to this call.
    std::vector<QSqlRecord> out;
    while (q.next())
        out.push_back(q.record());
    return out;
}

QVariant ErpProgram::value(const QString& sql) const
{
    const std::vector<QSqlRecord> r = rows(sql);
    // No row gives an invalid QVariant, which toInt() reads as 0.
    return r.empty() ? QVariant() : r.front().value(0);
}

} // namespace vl::test
