/*
 * Owns the background sender and keeps the status text in step with pausing and resuming it.
 * start() stops the old sender before taking the new one. The destructor and stop() pause the
 * sender before destroying it, and a second stop() finds none and does nothing.
 */
#include "client/shell/SendingControl.h"

#include "client/core/sending/SendStatus.h"

namespace vl::client {

SendingControl::SendingControl(QString restingText)
    : m_restingText(std::move(restingText))
{
}

SendingControl::~SendingControl()
{
    stop();
}

void SendingControl::start(std::unique_ptr<BackgroundSending> sending)
{
    stop();
    m_sending = std::move(sending);
}

void SendingControl::PauseSending()
{
    // A sender that doesn't send in the background is not told to wait; only the status text
    // changes.
    if (!sendsInBackground()) {
        SetSendStatus(m_restingText);
        return;
    }
    m_sending->setWait(true);
    SetSendStatus(QString::fromUtf8(kPausedText));
}

void SendingControl::ResumeSending(bool Active)
{
    if (!Active) {
        PauseSending();
        return;
    }
    if (!sendsInBackground()) {
        SetSendStatus(m_restingText);
        return;
    }
    m_sending->setWait(false);
    SetSendStatus(QString::fromUtf8(kActiveText));
}

void SendingControl::stop()
{
    if (!m_sending)
        return;
    // Closing must go on whatever the sender says while it stops.
    try {
        PauseSending();
    } catch (...) {
    }
    m_sending.reset();
}

} // namespace vl::client
