#include "UiTestApp.h"

#include <QApplication>

namespace vl::test {

QApplication& uiTestApp()
{
    static int argc = 1;
    static char name[] = "vl_client_ui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

} // namespace vl::test
