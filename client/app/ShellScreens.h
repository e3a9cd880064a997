#pragma once

// The one place that ties the screens of every part of the client to the
// names the shell's menus open them by, and gives the main menu its upload
// side. Every ShellScreen has its window here; one left out would answer with
// the registry's "not available" notice.

namespace vl::client {

class ScreenRegistry;

void registerShellScreens(ScreenRegistry& registry);

} // namespace vl::client
