/*
 * Keeps what a user would have been shown as a list of strings behind a mutex, and hands one such
 * sink to both the home's base and the home itself, so that a test can read the messages back.
 */
#include "client/core/ClientTestSupport.h"

namespace vl::test {

void RecordingSink::showMessage(const QString& text)
{
    std::lock_guard guard(m_mutex);
    m_messages.append(text);
}

void RecordingSink::showMessageBox(const QString& title, const QString& text)
{
    std::lock_guard guard(m_mutex);
    m_messages.append(title + QLatin1Char('|') + text);
}

QStringList RecordingSink::messages() const
{
    std::lock_guard guard(m_mutex);
    return m_messages;
}

void RecordingSink::clear()
{
    std::lock_guard guard(m_mutex);
    m_messages.clear();
}

ClientHome::ClientHome(bool withDatabase)
    : ClientHome(std::make_shared<RecordingSink>(), withDatabase)
{
}

// The base is initialised before m_sink, so it receives its copy of the pointer before the move
// empties the parameter.
ClientHome::ClientHome(std::shared_ptr<RecordingSink> sink, bool withDatabase)
    : TemporaryHome(withDatabase, sink)
    , m_sink(std::move(sink))
{
}

} // namespace vl::test
