/*
 * Ties the customer dialogs to the shell's screen registry as factories that receive a parent and
 * arguments. All but the visit go through ScreenRegistry::dialog. The visit chains two dialogs,
 * the picker and then the menu, and its two closing handlers share a flag so that one of them
 * reports the end.
 */
#include "client/accounts/ui/CustomerScreens.h"

#include "client/accounts/ui/TCariSecFrm.h"
#include "client/accounts/ui/TaracDepoFrm.h"
#include "client/accounts/ui/TaraclarFrm.h"
#include "client/accounts/ui/TcariBilgiForm.h"
#include "client/accounts/ui/TmusteriListForm.h"
#include "client/accounts/ui/TmusteriMenuForm.h"
#include "client/accounts/ui/TvadesiGecenFaturalarForm.h"
#include "client/shell/CariScreenRequest.h"
#include "client/shell/ui/ScreenRegistry.h"

#include <memory>

namespace vl::client {

namespace {

// The answer of the picker alone: the chosen key, 0 when none was chosen.
const QString kKartNo = QStringLiteral("kartNo");

// The picker; on a pick the visit menu of that customer. done runs when the
// menu closes, or when the picker closes without a pick.
void openCustomerVisit(const ScreenRegistry& registry, QWidget* parent, ScreenRegistry::Done done)
{
    auto* picker = new TCariSecFrm(parent);
    // Shared because both handlers outlive this function. It tells the picker's closing handler
    // that the menu has taken over the call to done.
    auto picked = std::make_shared<bool>(false);
    QObject::connect(picker, &TCariSecFrm::OnOkClick, picker, [&registry, parent, picker, picked, done](int key) {
        // The signal alone does not count as a pick; without one the flag stays false and the
        // closing handler reports the end.
        if (!picker->picked())
            return;
        *picked = true;
        // The menu's parent is the caller's widget, not the picker, so it does not go when the
        // picker is deleted.
        auto* menu = new TmusteriMenuForm(registry, key, parent);
        // Reports Accepted whatever result the menu closes with, since the visit began with the
        // pick.
        QObject::connect(menu, &QDialog::finished, menu, [done](int) {
            if (done)
                done(QDialog::Accepted, {});
        });
        menu->open();
    });
    QObject::connect(picker, &QDialog::finished, picker, [picked, done](int) {
        // After a pick the flag keeps this silent; otherwise done would run twice for one visit.
        // done may be empty, so it is tested before the call.
        if (!*picked && done)
            done(QDialog::Rejected, {});
    });
    // open() returns at once and the results arrive through the signals, so the connections are
    // made before it.
    picker->open();
}

} // namespace

void registerCustomerScreens(ScreenRegistry& registry)
{
    registry.add(ShellScreen::CustomerVisit,
                 [&registry](QWidget* parent, const QVariantMap&, ScreenRegistry::Done done) {
                     openCustomerVisit(registry, parent, std::move(done));
                 });
    registry.add(ShellScreen::CariSec,
                 ScreenRegistry::dialog([](QWidget* p, const QVariantMap&) { return new TCariSecFrm(p); },
                                        [](const QDialog& form) {
                                            // The cast holds because the factory just above
                                            // creates this type and no other.
                                            const auto& picker = static_cast<const TCariSecFrm&>(form);
                                            return QVariantMap{{kKartNo, picker.picked() ? picker.CariKartNo() : 0}};
                                        }));
    registry.add(ShellScreen::CariBilgi, ScreenRegistry::dialog([](QWidget* p, const QVariantMap& args) {
                     // The arguments are a map in the form of CariScreenRequest::toArgs; only the
                     // customer key is taken from it.
                     return new TcariBilgiForm(CariScreenRequest::fromArgs(args).kartNo, p);
                 }));
    registry.add(ShellScreen::VadesiGecenFaturalar,
                 ScreenRegistry::dialog([&registry](QWidget* p, const QVariantMap& args) {
                     return new TvadesiGecenFaturalarForm(registry, CariScreenRequest::fromArgs(args).kartNo, p);
                 }));
    registry.add(ShellScreen::AracDepo,
                 ScreenRegistry::dialog([&registry](QWidget* p) { return new TaracDepoFrm(registry, p); }));
    registry.add(ShellScreen::MusteriList,
                 ScreenRegistry::dialog([&registry](QWidget* p) { return new TmusteriListForm(registry, p); }));
    registry.add(ShellScreen::Tools, ScreenRegistry::dialog([](QWidget* p) { return new TaraclarFrm(p); }));
}

} // namespace vl::client
