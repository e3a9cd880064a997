/*
 * Passes the shell's requests on to dialogs, to the screen registry and to a worker thread.
 * Answers come back through the callbacks, and an empty one is skipped, except that
 * openScreenWith() hands its callback straight to the registry. One watcher serves the background
 * work, so one run is followed at a time.
 */
#include "client/shell/ui/WidgetShellUi.h"

#include "client/core/ui/AskDialogs.h"
#include "client/shell/ui/ScreenRegistry.h"

#include <QCoreApplication>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

namespace vl::client {

WidgetShellUi::WidgetShellUi(QWidget* owner, const ScreenRegistry& registry)
    : m_owner(owner)
    , m_registry(registry)
{
}

WidgetShellUi::~WidgetShellUi()
{
    // Disconnected before the wait, so that the finished handler, which captures this, cannot run
    // on a destroyed object.
    m_work.disconnect();
    m_work.waitForFinished();
}

void WidgetShellUi::message(const QString& title, const QString& text)
{
    vlMessageBox(title, text, m_owner);
}

void WidgetShellUi::plainMessage(const QString& text)
{
    vlMessageBox(QCoreApplication::applicationName(), text, m_owner);
}

void WidgetShellUi::ask(const QString& text, Action onOk, Action onCancel)
{
    // AskFor takes the cancel handler before the OK handler, the reverse of ask()'s own order.
    AskFor(
        QStringLiteral("Danışma"), text,
        [onCancel = std::move(onCancel)](TAskForm*) {
            if (onCancel)
                onCancel();
        },
        [onOk = std::move(onOk)](TAskForm*) {
            if (onOk)
                onOk();
        },
        m_owner);
}

void WidgetShellUi::openScreen(ShellScreen screen, Closed onClosed)
{
    m_registry.open(screen, m_owner, [onClosed = std::move(onClosed)](int result, const QVariantMap&) {
        if (onClosed)
            onClosed(result);
    });
}

void WidgetShellUi::openScreenWith(ShellScreen screen, const QVariantMap& args, Answered onClosed)
{
    m_registry.open(screen, args, m_owner, std::move(onClosed));
}

void WidgetShellUi::runInBackground(Work work, Finished finished)
{
    m_owner->setEnabled(false);
    m_owner->setCursor(Qt::BusyCursor);
    // Drops the previous run's handler, which would otherwise fire again for this run.
    m_work.disconnect();
    QObject::connect(&m_work, &QFutureWatcher<QString>::finished, m_owner, [this, finished = std::move(finished)] {
        m_owner->unsetCursor();
        m_owner->setEnabled(true);
        if (finished)
            finished(m_work.result());
    });
    // Set only after the connection is made, so that work which ends at once is still reported.
    m_work.setFuture(QtConcurrent::run(std::move(work)));
}

} // namespace vl::client
