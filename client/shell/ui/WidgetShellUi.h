#pragma once

// ShellUi for a form: messages and questions as the client's dialogs over
// the owner window, screens through the registry. The owner owns every
// dialog shown, so no answer arrives after the owner is gone. GUI thread.

#include "client/shell/ShellUi.h"

class QWidget;

namespace vl::client {

class ScreenRegistry;

class WidgetShellUi : public ShellUi {
public:
    // owner and registry must outlive this.
    WidgetShellUi(QWidget* owner, const ScreenRegistry& registry);

    void message(const QString& title, const QString& text) override;
    void plainMessage(const QString& text) override;
    void ask(const QString& text, Action onOk, Action onCancel = {}) override;
    void openScreen(ShellScreen screen, Closed onClosed = {}) override;

private:
    QWidget* m_owner;
    const ScreenRegistry& m_registry;
};

} // namespace vl::client
