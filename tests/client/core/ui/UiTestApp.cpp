/*
 * Creates the single application shared by the tests on first use, with the screen configured
 * before it and the style applied after it; the order of the statics below matters.
 */
#include "UiTestApp.h"

#include "OffscreenScreen.h"

#include "client/core/ui/ScreenFit.h"
#include "client/core/ui/ShellStyle.h"

#include <QApplication>
#include <QTemporaryDir>

namespace vl::test {

QApplication& uiTestApp()
{
    // Static because QApplication keeps referring to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "vl_client_ui_tests";
    static char* argv[] = {name, nullptr};
    // The platform reads its screen settings from here when the application starts.
    static QTemporaryDir screenConfig;
    static const bool deviceScreen = useOffscreenScreen(screenConfig.path(), vl::client::kMainWindowSize);
    Q_UNUSED(deviceScreen);
    static QApplication* instance = new QApplication(argc, argv);
    static const bool styled = vl::client::applyShellStyle(QString());
    Q_UNUSED(styled);
    return *instance;
}

} // namespace vl::test
