/*
 * Passes information to the log's add() and errors to its error(), in the calling thread.
 */
#include "LogNotifier.h"

#include "core/ServerLog.h"

namespace vl::server {

LogNotifier::LogNotifier(ServerLog& log)
    : m_log(log)
{
}

void LogNotifier::information(const QString& text)
{
    m_log.add(text);
}

void LogNotifier::error(const QString& text)
{
    m_log.error(text);
}

} // namespace vl::server
