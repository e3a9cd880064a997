#pragma once

// The upload side that lives as long as the main menu: the upload engine
// and, when the setting AUTOSEND is on, the background sender thread. The
// main menu makes it through the factory the program registers (see
// ScreenRegistry::setBackgroundSending) when it is shown with a settings
// file, pauses it while a screen it opened is on top, and destroys it when
// it closes.
//
// An implementation keeps its pause flag atomic and lets a paused thread
// wait on a signal; setWait is called on the GUI thread and returns at once.
// The destructor asks the thread to end and waits until it has (a step in
// progress finishes first); it must not throw.

#include <functional>
#include <memory>

namespace vl::client {

class BackgroundSending {
public:
    virtual ~BackgroundSending() = default;
    // True pauses sending at the next step, false lets it go on.
    virtual void setWait(bool wait) = 0;
    // A sender thread runs (AUTOSEND on): only then is there sending to
    // pause, resume or report.
    virtual bool sendsInBackground() const = 0;
};

// autoSend: the AUTOSEND option of the signed-in user; without it only the
// upload engine is made (the manual send uses it) and no thread runs.
using BackgroundSendingFactory = std::function<std::unique_ptr<BackgroundSending>(bool autoSend)>;

} // namespace vl::client
