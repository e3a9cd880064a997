#include "client/core/ui/GuiMessageSink.h"

#include "client/core/ui/AskDialogs.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>

namespace vl::client {

namespace {

void showOnGuiThread(const QString& title, const QString& text)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        qWarning().noquote() << title << ':' << text;
        return;
    }
    QMetaObject::invokeMethod(
        app, [title, text] { vlMessageBox(title, text); }, Qt::QueuedConnection);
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
