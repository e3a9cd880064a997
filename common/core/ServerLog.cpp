/*
 * Turns each entry into one line and writes it to the file and the echo. add() stamps and formats
 * the line first, then takes the lock that keeps the lines of several threads whole and guards the
 * echo against being replaced meanwhile.
 */
#include "core/ServerLog.h"

#include "core/Clock.h"

namespace vl {

namespace {

QString severityWord(ServerLog::Severity severity)
{
    switch (severity) {
    case ServerLog::Severity::Warning: return QStringLiteral("Warning");
    case ServerLog::Severity::Error: return QStringLiteral("Error");
    case ServerLog::Severity::Information: break;
    }
    return QStringLiteral("Information");
}

QString oneLine(QString text)
{
    // Each control character is replaced one for one, so a CR LF inside a message becomes two
    // spaces.
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    return text;
}

} // namespace

ServerLog::ServerLog(const QString& filePath)
    : m_path(filePath)
    , m_file(filePath)
{
    // The result is not needed here, since add() asks isOpen() before each write.
    m_file.open(QIODevice::WriteOnly | QIODevice::Append);
}

ServerLog::~ServerLog() = default;

QString ServerLog::formatLine(const QDateTime& at, Severity severity, const QString& message)
{
    const QString time = at.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    QString title = time;
    title.replace(QLatin1Char('>'), QStringLiteral(">>"));
    return QLatin1Char('[') + time + QLatin1Char(']') + severityWord(severity) + QLatin1Char('>') + title
        + QLatin1Char('>') + oneLine(message);
}

void ServerLog::setEcho(std::function<void(const QString&)> echo)
{
    std::lock_guard guard(m_lock);
    m_echo = std::move(echo);
}

void ServerLog::add(const QString& message, Severity severity)
{
    const QString line = formatLine(Clock::now(), severity, message);
    std::lock_guard guard(m_lock);
    if (m_file.isOpen()) {
        m_file.write(line.toUtf8() + "\r\n");
        m_file.flush();
    }
    // Called with the lock held, so the echo must not log to this object or call setEcho(): the
    // lock is not recursive.
    if (m_echo)
        m_echo(line);
}

} // namespace vl
