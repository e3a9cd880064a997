#pragma once

// The main menu's hold on the upload side: pause and resume around the
// screens it opens, with the status texts of the status line, and the end
// of the sender when the menu closes. Works (texts only) when no sender was
// made. GUI thread only.

#include "client/core/BackgroundSending.h"

#include <memory>

namespace vl::client {

class SendingControl {
public:
    static constexpr char kPausedText[] = "Gönderme Bekliyor";
    static constexpr char kActiveText[] = "Gönderme Aktif";

    SendingControl() = default;
    ~SendingControl();
    SendingControl(const SendingControl&) = delete;
    SendingControl& operator=(const SendingControl&) = delete;

    void start(std::unique_ptr<BackgroundSending> sending);
    bool hasSender() const { return m_sending != nullptr; }

    void PauseSending();
    // Active false pauses, as PauseSending does.
    void ResumeSending(bool Active);
    // Pauses, then ends the sender and waits for it.
    void stop();

private:
    std::unique_ptr<BackgroundSending> m_sending;
};

} // namespace vl::client
