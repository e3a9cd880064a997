#pragma once

// The upload side of an open main menu: the upload engine, made the active
// sender (activeSender) for the manual send, and, when AUTOSEND is on, the
// background sender thread running it. The program registers a factory that
// makes one (ScreenRegistry::setBackgroundSending).
//
// setWait is called on the GUI thread and returns at once. The destructor
// stops the thread, waits until the row in progress has been sent and
// marked, and clears the active sender; it does not throw.

#include "client/core/sending/BackgroundSending.h"
#include "client/core/upload/TSendThread.h"
#include "client/core/upload/TVLSender.h"

#include <memory>

namespace vl::client {

class TvlDM;

class SendingSession : public BackgroundSending {
public:
    // dm must outlive the session. The thread starts running at once.
    SendingSession(TvlDM& dm, bool autoSend);
    SendingSession(TvlDM& dm, bool autoSend, TSendThread::Timing timing, TVLSender::Options options);
    ~SendingSession() override;

    void setWait(bool wait) override;
    bool sendsInBackground() const override { return m_thread != nullptr; }

    TVLSender& sender() { return *m_sender; }
    // Null without AUTOSEND.
    TSendThread* thread() { return m_thread.get(); }

private:
    std::shared_ptr<TVLSender> m_sender;
    std::unique_ptr<TSendThread> m_thread;
};

} // namespace vl::client
