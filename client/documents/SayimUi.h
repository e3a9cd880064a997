#pragma once

// What the stock count form's logic (and the logic of the dispatch,
// transfer and request forms built on it) asks of its window: a message box,
// a question and the end of the form. Every call returns at once; a
// question's onOk runs later on the GUI thread when the user answers
// "Tamam". Tests answer with a script.

#include <QString>

#include <functional>

namespace vl::client {

class SayimUi {
public:
    using Action = std::function<void()>;

    virtual ~SayimUi() = default;

    // The client's message box (vlMessageBox) with its title.
    virtual void message(const QString& title, const QString& text) = 0;
    // A question with its title (AskFor): "Tamam" runs onOk, "İptal" nothing.
    virtual void ask(const QString& title, const QString& text, Action onOk) = 0;
    // Closes the form: saved with OK, otherwise cancelled.
    virtual void closeForm(bool saved) = 0;
};

} // namespace vl::client
