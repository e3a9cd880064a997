#include "client/core/ui/GuiMessageSink.h"

#include "client/core/ui/AskDialogs.h"

#include <QApplication>
#include <QDebug>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

namespace vl::client {

namespace {

// The window a message is about: the one on top (the modal screen that did
// the work) when the message is asked for on the GUI thread.
QPointer<QWidget> originWindow(const QCoreApplication& app)
{
    if (QThread::currentThread() != app.thread())
        return {};
    return QApplication::activeModalWidget();
}

void showOnGuiThread(const QString& title, const QString& text)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        qWarning().noquote() << title << ':' << text;
        return;
    }
    // A box without a parent may open under the modal screen and only be
    // seen when that screen has closed, over the next one; over the screen
    // that did the work it is seen at once, where the work was done. When
    // that screen has closed meanwhile (or the message came from another
    // thread) it goes over the screen now on top.
    QMetaObject::invokeMethod(
        app,
        [title, text, origin = originWindow(*app)] {
            QWidget* over = origin && origin->isVisible() ? origin.data() : QApplication::activeModalWidget();
            vlMessageBox(title, text, over);
        },
        Qt::QueuedConnection);
}

} // namespace

void GuiMessageSink::showMessage(const QString& text)
{
    showOnGuiThread(QCoreApplication::applicationName(), text);
}

void GuiMessageSink::showMessageBox(const QString& title, const QString& text)
{
    showOnGuiThread(title, text);
}

} // namespace vl::client
