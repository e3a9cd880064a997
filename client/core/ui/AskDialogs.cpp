/*
 * Creates the client's TAskForm dialogs, shows them with open() without waiting for an answer, and
 * reports a failed settings operation through one of them.
 */
#include "client/core/ui/AskDialogs.h"

#include "client/core/settings/ClientSettings.h"

namespace vl::client {

TAskForm* vlMessageBox(const QString& Title, const QString& Text, QWidget* parent)
{
    auto* form = new TAskForm(Title, Text, false, {}, {}, parent);
    form->open();
    return form;
}

TAskForm* AskFor(const QString& Title, const QString& Text, TAskForm::Event OnCancel, TAskForm::Event OnOk,
                 QWidget* parent)
{
    auto* form = new TAskForm(Title, Text, true, std::move(OnCancel), std::move(OnOk), parent);
    form->open();
    return form;
}

// Only SettingsError is caught; other exceptions reach the caller. False comes back while the box
// is still on the screen.
bool runShowingSettingsError(const std::function<void()>& work, QWidget* parent)
{
    try {
        work();
    } catch (const SettingsError& e) {
        vlMessageBox(QStringLiteral("Hata"), e.message(), parent);
        return false;
    }
    return true;
}

} // namespace vl::client
