#pragma once

// The message sink of the windowed program: every message is queued to the
// GUI thread and shown there with vlMessageBox, so logic on any thread (the
// sender, the download worker) can report without touching widgets. Without
// a running application the message goes to the Qt log.

#include "client/core/MessageSink.h"

namespace vl::client {

class GuiMessageSink : public MessageSink {
public:
    void showMessage(const QString& text) override;
    void showMessageBox(const QString& title, const QString& text) override;
};

} // namespace vl::client
