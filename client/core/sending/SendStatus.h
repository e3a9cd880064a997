#pragma once

// The status line of the main menu, where the background sender, the upload
// operations and the maintenance screens report what they are doing.
// SetSendStatus may be called from any thread; the text reaches the receiver
// the main menu installs while it exists (the receiver hands it to the GUI
// thread) and is dropped when no main menu exists.

#include <QString>

#include <functional>

namespace vl::client {

void SetSendStatus(const QString& Text);

// Installs the receiver of the status texts; an empty function removes it.
// The receiver is called with the caller's thread and must return at once.
void setSendStatusReceiver(std::function<void(const QString&)> receiver);

} // namespace vl::client
