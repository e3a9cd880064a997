#pragma once

// The one place where the client's screens find the screens they open, and
// the upload side the main menu runs. The program fills it at start
// (registerShellScreens); a screen asks for a ShellScreen, with arguments
// where that screen takes some, and the registry opens what stands behind it
// or, for a screen nothing is registered for, a "not available" notice. So a
// caller needs neither the library nor the header of the screen it opens.
// GUI thread only.
//
//     registry.add(ShellScreen::Download,
//                  ScreenRegistry::dialog([](QWidget* p) { return new TdataUpForm(p); }));
//     registry.add(ShellScreen::PrintDialog,
//                  ScreenRegistry::dialog(
//                      [](QWidget* p, const QVariantMap& args) { return makePrintDialog(args, p); },
//                      [](const QDialog& form) { return answerOf(form); }));
//     registry.open(ShellScreen::PrintDialog, request.toArgs(), this,
//                   [](int result, const QVariantMap& values) { ... });
//     registry.setBackgroundSending([](bool autoSend) { return makeSender(autoSend); });
//
// The argument and answer names of each screen that takes or gives values
// live beside its id (client/shell/PrintDialogRequest.h and the like).

#include "client/core/sending/BackgroundSending.h"
#include "client/shell/ShellScreen.h"

#include <QList>
#include <QVariantMap>

#include <functional>
#include <map>

class QDialog;
class QWidget;

namespace vl::client {

class ScreenRegistry {
public:
    // Called once when the screen, and whatever it led to, has closed: its
    // result (a QDialog code) and the values it hands back (empty when it
    // names none, was cancelled or is not available).
    using Done = std::function<void(int result, const QVariantMap& values)>;
    // Opens the screen over parent with its arguments and returns at once.
    using Screen = std::function<void(QWidget* parent, const QVariantMap& args, Done done)>;
    // Makes the dialog of a one-dialog screen (not yet shown).
    using DialogMaker = std::function<QDialog*(QWidget* parent, const QVariantMap& args)>;
    using PlainDialogMaker = std::function<QDialog*(QWidget* parent)>;
    // Reads the values a finished dialog hands back; runs before the dialog
    // is deleted.
    using ValuesReader = std::function<QVariantMap(const QDialog& form)>;

    // A screen that is one dialog: made, set to delete itself on close,
    // opened with open(); done runs when it finishes, with the values that
    // values reads from it (none without a reader).
    static Screen dialog(DialogMaker make, ValuesReader values = {});
    static Screen dialog(PlainDialogMaker make);

    // Replaces what was registered for id.
    void add(ShellScreen id, Screen screen);
    bool has(ShellScreen id) const;
    // Every screen registered, in the order of ShellScreen.
    QList<ShellScreen> screens() const;
    // done may be empty. The first form opens the screen without arguments.
    void open(ShellScreen id, QWidget* parent, Done done = {}) const;
    void open(ShellScreen id, const QVariantMap& args, QWidget* parent, Done done = {}) const;

    void setBackgroundSending(BackgroundSendingFactory factory);
    const BackgroundSendingFactory& backgroundSending() const { return m_sending; }

private:
    std::map<ShellScreen, Screen> m_screens;
    BackgroundSendingFactory m_sending;
};

} // namespace vl::client
