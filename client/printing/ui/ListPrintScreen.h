#pragma once

// The screen behind ShellScreen::ListPrint (see client/shell/ListPrintRequest.h
// for how screens use it): it opens the print dialog through the registry
// with ptSelect and, when the dialog closes with OK, prints the request's
// list on the printer picked there (ListPrint), the wait cursor showing
// meanwhile. done receives the dialog's result. GUI thread only.
//
//     registry.add(ShellScreen::ListPrint,
//                  listPrintScreen(registry, vlDM(), [] { return makeBluetooth(); },
//                                  QCoreApplication::applicationDirPath()));

#include "client/shell/ui/ScreenRegistry.h"

#include <functional>
#include <memory>

namespace vl::client {

class BluetoothManager;
class TvlDM;

using BluetoothFactory = std::function<std::shared_ptr<BluetoothManager>()>;

// registry and dm must outlive every list print opened; linesFolder is
// where "Yazici.Txt" goes.
ScreenRegistry::Screen listPrintScreen(const ScreenRegistry& registry, TvlDM& dm, BluetoothFactory bluetooth,
                                       QString linesFolder);

} // namespace vl::client
