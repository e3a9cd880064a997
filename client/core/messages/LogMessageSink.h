#pragma once

// The message sink of a program without windows: each message becomes a
// warning in the Qt log. Thread-safe.

#include "client/core/messages/MessageSink.h"

namespace vl::client {

class LogMessageSink : public MessageSink {
public:
    void showMessage(const QString& text) override;
    void showMessageBox(const QString& title, const QString& text) override;
};

} // namespace vl::client
