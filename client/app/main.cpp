// Velmora, the salesperson's touch client: the data module over the home
// folder (VELMORA_HOME), then the login form, which lives until the program
// ends.

#include "client/app/ShellScreens.h"
#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientPaths.h"
#include "client/core/ui/GuiMessageSink.h"
#include "client/core/ui/ScreenFit.h"
#include "client/core/ui/ShellStyle.h"
#include "client/shell/ui/ScreenRegistry.h"
#include "client/shell/ui/TloginForm.h"
#include "core/QtTurkishTexts.h"
#include "core/ui/TurkishDates.h"

#include <QApplication>
#include <QDir>

#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    // Missing Turkish texts for Qt's own dialogs cause only a warning; the program still starts.
    if (!vl::QtTurkishTexts::install())
        qWarning("%s", qPrintable(vl::QtTurkishTexts::notLoadedWarning()));
    vl::TurkishDates::install();
    vl::client::applyShellStyle(QString());
    vl::client::installScreenFit(app);

    const QString home = vl::client::clientHomeFolder();
    // The folder has to exist before the data module is built over it, and clientHomeFolder only
    // works out the path.
    QDir().mkpath(home);
    vl::client::TvlDM dm(home, std::make_shared<vl::client::GuiMessageSink>());
    // Must come before registerShellScreens, which already reads vlDM() for the list printing.
    vl::client::setVlDM(&dm);

    vl::client::ScreenRegistry registry;
    vl::client::registerShellScreens(registry);

    vl::client::TloginForm login(registry);
    QObject::connect(&login, &QDialog::finished, &app, &QApplication::quit);
    login.show();
    const int result = app.exec();
    // The login form and the registry are destroyed after this line, and dm after them, so their
    // destructors cannot count on vlDM().
    vl::client::setVlDM(nullptr);
    return result;
}
