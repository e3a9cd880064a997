#include "client/app/ShellScreens.h"

#include "client/shell/ScreenRegistry.h"
#include "client/shell/TayarlarForm.h"
#include "client/shell/TuserListForm.h"
#include "client/shell/TveriTabaniForm.h"

namespace vl::client {

void registerShellScreens(ScreenRegistry& registry)
{
    registry.add(ShellScreen::Settings, ScreenRegistry::dialog([](QWidget* p) { return new TayarlarForm(p); }));
    registry.add(ShellScreen::Users, ScreenRegistry::dialog([](QWidget* p) { return new TuserListForm(p); }));
    registry.add(ShellScreen::DatabaseForm,
                 ScreenRegistry::dialog([&registry](QWidget* p) { return new TveriTabaniForm(registry, p); }));
}

} // namespace vl::client
