#include "client/shell/ui/WidgetShellUi.h"

#include "client/core/ui/AskDialogs.h"
#include "client/shell/ui/ScreenRegistry.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace vl::client {

WidgetShellUi::WidgetShellUi(QWidget* owner, const ScreenRegistry& registry)
    : m_owner(owner)
    , m_registry(registry)
{
}

void WidgetShellUi::message(const QString& title, const QString& text)
{
    vlMessageBox(title, text, m_owner);
}

void WidgetShellUi::plainMessage(const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto* box =
        new QMessageBox(QMessageBox::NoIcon, QCoreApplication::applicationName(), lines, QMessageBox::Ok, m_owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void WidgetShellUi::ask(const QString& text, Action onOk, Action onCancel)
{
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

} // namespace vl::client
