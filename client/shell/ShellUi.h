#pragma once

// What the logic of a shell form asks of its window: messages, yes/no
// questions and the opening of other screens. Every call returns at once;
// the caller goes on in the callbacks, which the window runs on the GUI
// thread when the user answers or the opened screen closes. The window that
// implements this owns the dialogs it shows, so no callback runs after the
// window (and the logic it holds) is gone. Tests answer with a script.

#include "client/shell/ShellScreen.h"

#include <QString>
#include <QVariantMap>

#include <functional>

namespace vl::client {

class ShellUi {
public:
    using Action = std::function<void()>;
    using Closed = std::function<void(int result)>;
    // Work for a worker thread; it returns the message of its failure, or
    // an empty text when it succeeded.
    using Work = std::function<QString()>;
    using Finished = std::function<void(const QString& failure)>;
    using Answered = std::function<void(int result, const QVariantMap& values)>;

    virtual ~ShellUi() = default;

    // The client's message box (vlMessageBox) with its title.
    virtual void message(const QString& title, const QString& text) = 0;
    // A message without a title of its own: the client's message box under
    // the program's name.
    virtual void plainMessage(const QString& text) = 0;
    // "Danışma" question: "Tamam" runs onOk, "İptal" runs onCancel.
    virtual void ask(const QString& text, Action onOk, Action onCancel = {}) = 0;
    // Opens the screen; onClosed gets the screen's result (a QDialog code)
    // when it has closed, also when it was not available.
    virtual void openScreen(ShellScreen screen, Closed onClosed = {}) = 0;
    // Opens the screen with its arguments; onClosed gets its result and the
    // values it hands back.
    virtual void openScreenWith(ShellScreen screen, const QVariantMap& args, Answered onClosed) = 0;
    // Runs work on a worker thread and returns at once. The window keeps
    // painting but takes no command until finished runs with work's answer.
    virtual void runInBackground(Work work, Finished finished) = 0;
};

} // namespace vl::client
