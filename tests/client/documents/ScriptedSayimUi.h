#pragma once

// The count family's window as a script: messages and questions are
// recorded as "title|text"; a question is answered "Tamam" unless the test
// says otherwise; the end of the form is recorded.

#include "client/documents/SayimUi.h"

#include <QStringList>

#include <optional>

namespace vl::test {

class ScriptedSayimUi : public vl::client::SayimUi {
public:
    void message(const QString& title, const QString& text) override { messages.append(title + '|' + text); }
    void ask(const QString& title, const QString& text, Action onOk) override
    {
        questions.append(title + '|' + text);
        if (answerOk)
            onOk();
    }
    void closeForm(bool saved) override { closed = saved; }

    QStringList messages;
    QStringList questions;
    bool answerOk = true;
    // Unset while the form is open.
    std::optional<bool> closed;
};

} // namespace vl::test
