#pragma once

// The main menu's hold on the upload side: pause and resume around the
// screens it opens, with the status texts of the status line, and the end
// of the sender when the menu closes. The line says "Gönderme Aktif" or
// "Gönderme Bekliyor" only while a background sender runs; without one
// (AUTOSEND off, or no sender made) nothing is sent behind the screens, and
// pausing or resuming puts the resting text back, which also clears what a
// finished manual send or download last wrote. GUI thread only.

#include "client/core/sending/BackgroundSending.h"

#include <QString>

#include <memory>

namespace vl::client {

class SendingControl {
public:
    static constexpr char kPausedText[] = "Gönderme Bekliyor";
    static constexpr char kActiveText[] = "Gönderme Aktif";

    explicit SendingControl(QString restingText);
    ~SendingControl();
    SendingControl(const SendingControl&) = delete;
    SendingControl& operator=(const SendingControl&) = delete;

    void start(std::unique_ptr<BackgroundSending> sending);
    bool hasSender() const { return m_sending != nullptr; }
    bool sendsInBackground() const { return m_sending && m_sending->sendsInBackground(); }

    void PauseSending();
    // Active false pauses, as PauseSending does.
    void ResumeSending(bool Active);
    // Pauses, then ends the sender and waits for it.
    void stop();

private:
    // The status line's text when nothing is being sent.
    QString m_restingText;
    std::unique_ptr<BackgroundSending> m_sending;
};

} // namespace vl::client
