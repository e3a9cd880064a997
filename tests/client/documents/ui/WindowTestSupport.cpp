/*
 * Builds one process-wide QApplication on first use and runs its event loop by hand for the window
 * tests. The two waiting helpers reach the application through documentsApp(), so the first call
 * to either also creates it, with its style and the Turkish dates. Closing dialogs ends each round
 * with settle(), so that what a closing dialog posted has run before the next look.
 */
#include "WindowTestSupport.h"

#include "client/core/ui/ShellStyle.h"
#include "core/ui/TurkishDates.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>

namespace vl::test {

QApplication& documentsApp()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "vl_client_documents_ui_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own objects made during the tests (the keyboard a
    // synthetic key event comes from) are freed at exit and need it still there.
    static QApplication* instance = new QApplication(argc, argv);
    static const bool styled = vl::client::applyShellStyle(QString());
    Q_UNUSED(styled);
    vl::TurkishDates::install();
    return *instance;
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        documentsApp().processEvents();
        // processEvents() called outside a running loop leaves deleteLater() objects alone, so
        // they are flushed here. The three rounds let events posted by a handler or a destructor
        // run too.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

bool processUntil(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(30000);
    while (!done() && !deadline.hasExpired()) {
        documentsApp().processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Asked once more, so a condition met during the last pass before the deadline still counts.
    return done();
}

void closeAllDialogs()
{
    // Closing one dialog can show another, so the widgets are listed afresh each round until none
    // is visible, five rounds at most.
    for (int round = 0; round < 5; ++round) {
        bool any = false;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
                d->done(QDialog::Rejected);
                any = true;
            }
        }
        settle();
        if (!any)
            break;
    }
}

QImage grabWindow(QWidget* window, const QString& name)
{
    EXPECT_LE(window->width(), 480) << name.toStdString();
    EXPECT_LE(window->height(), 800) << name.toStdString();
    const QImage image = window->grab().toImage();
    const QString folder = qEnvironmentVariable("VL_TEST_SHOTS");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    return image;
}

} // namespace vl::test
