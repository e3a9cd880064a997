// vl-screen-gallery: a PNG of every screen of the client, of each of its
// tabs and of every window its buttons open, at 480 x 800 on the layout
// test's device (long names, large amounts, a stored document of each kind),
// so that a person can look at all of them at once.
//
//     build/tools/gallery/vl-screen-gallery [FOLDER [SCREEN...]]
//
// FOLDER defaults to screens; SCREENs (the layout test's case names, such
// as FaturaForm or Reports) limit the pictures to those screens.

#include "ScreenCatalogue.h"
#include "ScreenFixture.h"
#include "ScreenTour.h"

#include "client/core/ui/ScreenFit.h"
#include "client/core/ui/ShellStyle.h"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

namespace {

// A file name that keeps the label readable and sorts in the tour's order.
QString fileName(int index, const QString& label)
{
    QString name;
    for (const QChar c : label)
        name += c.isLetterOrNumber() ? c : QLatin1Char('_');
    return QStringLiteral("%1-%2.png").arg(index, 3, 10, QLatin1Char('0')).arg(name);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir screenConfig;
    if (!vl::test::useDeviceScreen(screenConfig.path()))
        return 2;
    QApplication app(argc, argv);
    vl::client::applyShellStyle(QString());
    vl::client::installScreenFit(app);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screens");
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
        return 1;
    }
    QStringList only;
    for (int i = 2; i < argc; ++i)
        only.append(QString::fromLocal8Bit(argv[i]));
    int written = 0;
    for (const vl::test::ScreenCase& screen : vl::test::screenCases()) {
        if (!only.isEmpty() && !only.contains(screen.name))
            continue;
        vl::test::ScreenFixture fixture;
        QWidget host;
        host.resize(vl::client::kMainWindowSize);
        host.show();
        vl::test::ScreenTour tour(fixture.registry, &host, [&](const QString& label, QWidget* window) {
            if (window->grab().save(QDir(folder).filePath(fileName(written, label))))
                ++written;
        });
        tour.run(screen);
        vl::test::ScreenTour::settle();
    }
    std::printf("%d pictures in %s\n", written, qPrintable(QDir(folder).absolutePath()));
    return written > 0 ? 0 : 1;
}
