#include "PrintServerUiApp.h"

#include "OffscreenScreen.h"
#include "core/QtTurkishTexts.h"

#include <QApplication>
#include <QTemporaryDir>

namespace vl::test {

QApplication& printServerUiApp()
{
    static int argc = 1;
    static char name[] = "vl-printserver-windows";
    static char* argv[] = {name, nullptr};
    // Never destroyed: the application must outlive every static of the test program.
    static QApplication* instance = [] {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        if (platform.isEmpty() || platform == "offscreen") {
            // The platform reads its screen file as the application starts.
            static QTemporaryDir screenFolder;
            useOffscreenScreen(screenFolder.path(), kOfficeScreen);
        }
        auto* app = new QApplication(argc, argv);
        QtTurkishTexts::install();
        return app;
    }();
    return *instance;
}

} // namespace vl::test
