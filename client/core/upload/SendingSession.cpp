/*
 * Ties the lifetime of the upload engine, its registration as active sender and the optional
 * background thread to one object.
 */
#include "client/core/upload/SendingSession.h"

namespace vl::client {

SendingSession::SendingSession(TvlDM& dm, bool autoSend)
    : SendingSession(dm, autoSend, TSendThread::Timing(), TVLSender::Options())
{
}

SendingSession::SendingSession(TvlDM& dm, bool autoSend, TSendThread::Timing timing, TVLSender::Options options)
    : m_sender(std::make_shared<TVLSender>(dm, std::move(options)))
{
    setActiveSender(m_sender);
    if (autoSend) {
        m_thread = std::make_unique<TSendThread>(*m_sender, timing);
        m_thread->start();
    }
}

SendingSession::~SendingSession()
{
    // Thread first: it works through a reference to the engine and must have ended before the rest
    // is taken down.
    m_thread.reset();
    setActiveSender(nullptr);
}

void SendingSession::setWait(bool wait)
{
    if (m_thread)
        m_thread->setWait(wait);
}

} // namespace vl::client
