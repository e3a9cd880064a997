/*
 * Checks the main window through its child objects, looked up by type and object name, and the
 * notifier that turns messages into boxes and log entries. The window tests give the form a
 * recording notifier and a temporary folder, then compare menu texts or trigger an action. The
 * notifier test reports from a worker thread and runs the event loop by hand, since the test body
 * occupies the GUI thread.
 */
#include "TmainForm.h"
#include "ChildByName.h"
#include "MessageBoxNotifier.h"
#include "Notifier.h"
#include "core/ServerLog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTemporaryDir>

#include <thread>

using vl::ServerLog;
using namespace vl::server;
using vl::test::child;

namespace {

struct WindowNotifier : Notifier {
    QStringList infos;
    QStringList errors;
    void information(const QString& text) override { infos.append(text); }
    void error(const QString& text) override { errors.append(text); }
};

// A separator becomes "-", so one list comparison checks the texts, their order and the grouping.
QStringList texts(const QList<QAction*>& actions)
{
    QStringList result;
    for (const QAction* a : actions)
        result.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    return result;
}

// The first exact match wins; null means that no entry has this text.
QAction* find(const QList<QAction*>& actions, const QString& text)
{
    for (QAction* a : actions)
        if (a->text() == text)
            return a;
    return nullptr;
}

// Only visible boxes count, because a closed box can stay among the top-level widgets until it is
// deleted.
QMessageBox* openBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    return nullptr;
}

} // namespace

TEST(TmainForm, WindowAndTrayMenu)
{
    WindowNotifier notifier;
    QTemporaryDir dir;
    TmainForm form(notifier, dir.path(), nullptr);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("RQV Server"));
    const auto* label = child<QLabel>(&form, "Label1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("VELMORA - Server"));
    EXPECT_EQ(child<QSystemTrayIcon>(&form, "ti")->toolTip(), QStringLiteral("VELMORA Server"));

    const QList<QAction*> entries = child<QMenu>(&form, "tipm")->actions();
    EXPECT_EQ(texts(entries),
              QStringList({QStringLiteral("Ayarlar"), QStringLiteral("Tanımlar"), QStringLiteral("-"),
                           QStringLiteral("Çıkış")}));
    QMenu* tanimlar = find(entries, QStringLiteral("Tanımlar"))->menu();
    ASSERT_NE(tanimlar, nullptr);
    EXPECT_EQ(texts(tanimlar->actions()), QStringList({QStringLiteral("Bölgeler"), QStringLiteral("Protokoller")}));
}

TEST(TmainForm, ExitEndsTheProgram)
{
    WindowNotifier notifier;
    QTemporaryDir dir;
    TmainForm form(notifier, dir.path(), nullptr);
    bool exitRequested = false;
    QObject::connect(&form, &TmainForm::exitRequested, [&] { exitRequested = true; });
    // trigger() and the connected lambda run directly on this thread, so the flag can be checked
    // without running an event loop.
    find(child<QMenu>(&form, "tipm")->actions(), QStringLiteral("Çıkış"))->trigger();
    EXPECT_TRUE(exitRequested);
}

TEST(TmainForm, WithoutATrayTheWindowIsShownWithTheMenu)
{
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "the offscreen platform has no tray";
    WindowNotifier notifier;
    QTemporaryDir dir;
    TmainForm form(notifier, dir.path(), nullptr);
    form.present();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(child<QSystemTrayIcon>(&form, "ti")->isVisible());
    EXPECT_EQ(texts(form.menuBar()->actions()),
              QStringList({QStringLiteral("Ayarlar"), QStringLiteral("Tanımlar"), QStringLiteral("-"),
                           QStringLiteral("Çıkış")}));
}

TEST(MessageBoxNotifier, ShowsBoxesOnTheGuiThreadAndLogs)
{
    QTemporaryDir dir;
    ServerLog log(dir.filePath(QStringLiteral("vlServer.log")));
    MessageBoxNotifier notifier(log);
    std::thread worker([&] { notifier.error(QStringLiteral("The TCP transport could not start: address in use")); });
    worker.join();
    // After the join the call has surely returned, so the box can be missing only because its
    // creation still waits for this thread's event loop.
    EXPECT_EQ(openBox(), nullptr) << "queued to the GUI thread";
    QApplication::processEvents();
    QMessageBox* box = openBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("The TCP transport could not start: address in use"));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    // Whatever the close has queued runs in the next line, while the notifier and the log still
    // exist.
    box->close();
    QApplication::processEvents();

    QFile f(log.filePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("]Error>"));
}
