/*
 * Keeps a map from screen ids to functions that open a screen and return at once, the outcome
 * arriving later through Done. dialog() wraps a maker function into such an opener, and open()
 * looks one up and runs it. An unknown id still answers through done, so a caller waiting for its
 * callback isn't left hanging.
 */
#include "client/shell/ui/ScreenRegistry.h"

#include "client/core/ui/AskDialogs.h"

#include <QDialog>

namespace vl::client {

ScreenRegistry::Screen ScreenRegistry::dialog(DialogMaker make, ValuesReader values)
{
    return [make = std::move(make), values = std::move(values)](QWidget* parent, const QVariantMap& args, Done done) {
        // The maker runs at each opening, so every opening gets its own dialog.
        QDialog* form = make(parent, args);
        form->setAttribute(Qt::WA_DeleteOnClose);
        // With the form as context the connection ends with it, so the captured pointer isn't used
        // after deletion.
        QObject::connect(form, &QDialog::finished, form, [form, values, done = std::move(done)](int result) {
            if (done)
                done(result, values ? values(*form) : QVariantMap());
        });
        form->open();
    };
}

ScreenRegistry::Screen ScreenRegistry::dialog(PlainDialogMaker make)
{
    return dialog([make = std::move(make)](QWidget* parent, const QVariantMap&) { return make(parent); });
}

void ScreenRegistry::add(ShellScreen id, Screen screen)
{
    m_screens[id] = std::move(screen);
}

bool ScreenRegistry::has(ShellScreen id) const
{
    return m_screens.count(id) > 0;
}

QList<ShellScreen> ScreenRegistry::screens() const
{
    QList<ShellScreen> ids;
    for (const auto& [id, screen] : m_screens)
        ids.append(id);
    return ids;
}

void ScreenRegistry::open(ShellScreen id, QWidget* parent, Done done) const
{
    open(id, QVariantMap(), parent, std::move(done));
}

void ScreenRegistry::open(ShellScreen id, const QVariantMap& args, QWidget* parent, Done done) const
{
    const auto it = m_screens.find(id);
    if (it != m_screens.end()) {
        it->second(parent, args, std::move(done));
        return;
    }
    TAskForm* notice = vlMessageBox(notAvailableTitle(), notAvailableText(id), parent);
    // Whatever closes the notice, the caller gets Rejected and no values, like a cancelled screen.
    QObject::connect(notice, &QDialog::finished, notice, [done = std::move(done)](int) {
        if (done)
            done(QDialog::Rejected, QVariantMap());
    });
}

void ScreenRegistry::setBackgroundSending(BackgroundSendingFactory factory)
{
    m_sending = std::move(factory);
}

} // namespace vl::client
