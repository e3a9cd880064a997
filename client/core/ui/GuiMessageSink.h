#pragma once

// The message sink of the windowed program: every message is queued to the
// GUI thread and shown there with vlMessageBox, so logic on any thread (the
// sender, the download worker) can report without touching widgets. The box
// opens over the modal window that was on top when the message was asked for
// on the GUI thread (the screen that did the work), else over the one on top
// when it is shown. Without a running application the message goes to the Qt
// log.

#include "client/core/messages/MessageSink.h"

namespace vl::client {

class GuiMessageSink : public MessageSink {
public:
    void showMessage(const QString& text) override;
    void showMessageBox(const QString& title, const QString& text) override;
};

} // namespace vl::client
