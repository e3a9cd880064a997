#pragma once

// The one place where the shell's menus find the screens they open, and the
// upload side the main menu runs. The program fills it at start
// (registerShellScreens); a menu asks for a ShellScreen, and the registry
// opens what stands behind it or, for a screen this build does not have, a
// "not available" notice. GUI thread only.
//
//     registry.add(ShellScreen::Download,
//                  ScreenRegistry::dialog([](QWidget* p) { return new TdataUpForm(p); }));
//     registry.setBackgroundSending([](bool autoSend) { return makeSender(autoSend); });

#include "client/core/BackgroundSending.h"
#include "client/shell/ShellScreen.h"

#include <functional>
#include <map>

class QDialog;
class QWidget;

namespace vl::client {

class ScreenRegistry {
public:
    // Called once with the screen's result (a QDialog code) when the screen,
    // and whatever it led to, has closed.
    using Done = std::function<void(int result)>;
    // Opens the screen over parent and returns at once.
    using Screen = std::function<void(QWidget* parent, Done done)>;
    // Makes the dialog of a one-dialog screen (not yet shown).
    using DialogMaker = std::function<QDialog*(QWidget* parent)>;

    // A screen that is one dialog: made, set to delete itself on close,
    // opened with open(); done runs when it finishes.
    static Screen dialog(DialogMaker make);

    // Replaces what was registered for id.
    void add(ShellScreen id, Screen screen);
    bool has(ShellScreen id) const;
    // done may be empty.
    void open(ShellScreen id, QWidget* parent, Done done = {}) const;

    void setBackgroundSending(BackgroundSendingFactory factory);
    const BackgroundSendingFactory& backgroundSending() const { return m_sending; }

private:
    std::map<ShellScreen, Screen> m_screens;
    BackgroundSendingFactory m_sending;
};

} // namespace vl::client
