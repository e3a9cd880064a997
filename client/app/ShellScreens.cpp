#include "client/app/ShellScreens.h"

#include "client/core/SendStatus.h"
#include "client/core/download/ui/TdataUpForm.h"
#include "client/shell/ScreenRegistry.h"
#include "client/shell/TayarlarForm.h"
#include "client/shell/TuserListForm.h"
#include "client/shell/TveriTabaniForm.h"

namespace vl::client {

void registerShellScreens(ScreenRegistry& registry)
{
    registry.add(ShellScreen::Settings, ScreenRegistry::dialog([](QWidget* p) { return new TayarlarForm(p); }));
    registry.add(ShellScreen::Users, ScreenRegistry::dialog([](QWidget* p) { return new TuserListForm(p); }));
    registry.add(ShellScreen::Download, ScreenRegistry::dialog([](QWidget* p) {
                     auto* form = new TdataUpForm(p);
                     QObject::connect(form, &TdataUpForm::sendStatusChanged, form,
                                      [](const QString& text) { SetSendStatus(text); });
                     return form;
                 }));
    registry.add(ShellScreen::DatabaseForm,
                 ScreenRegistry::dialog([&registry](QWidget* p) { return new TveriTabaniForm(registry, p); }));
}

} // namespace vl::client
