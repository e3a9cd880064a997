#pragma once

// ShellUi for a form: messages and questions as the client's dialogs over
// the owner window, screens through the registry. The owner owns every
// dialog shown, so no answer arrives after the owner is gone; background
// work is waited for before this goes. GUI thread.

#include "client/shell/ShellUi.h"

#include <QFutureWatcher>

class QWidget;

namespace vl::client {

class ScreenRegistry;

class WidgetShellUi : public ShellUi {
public:
    // owner and registry must outlive this.
    WidgetShellUi(QWidget* owner, const ScreenRegistry& registry);
    ~WidgetShellUi() override;

    void message(const QString& title, const QString& text) override;
    void plainMessage(const QString& text) override;
    void ask(const QString& text, Action onOk, Action onCancel = {}) override;
    void openScreen(ShellScreen screen, Closed onClosed = {}) override;
    void openScreenWith(ShellScreen screen, const QVariantMap& args, Answered onClosed) override;
    void runInBackground(Work work, Finished finished) override;

private:
    QFutureWatcher<QString> m_work;
    QWidget* m_owner;
    const ScreenRegistry& m_registry;
};

} // namespace vl::client
