#pragma once

// What the report viewer's logic asks of its window: messages, the delete
// question and the screens it opens (entry forms, the print dialog, the
// list print). Every call returns at once; the window runs the callbacks on
// the GUI thread and never after it is gone. Tests answer with a script.

#include "client/shell/ShellScreen.h"

#include <QString>
#include <QVariantMap>

#include <functional>

namespace vl::client {

class ReportViewUi {
public:
    virtual ~ReportViewUi() = default;
    virtual void message(const QString& title, const QString& text) = 0;
    // "Tamam" runs onOk.
    virtual void ask(const QString& title, const QString& text, std::function<void()> onOk) = 0;
    // closed (may be empty) runs when the screen has closed.
    virtual void openScreen(ShellScreen screen, const QVariantMap& args, std::function<void()> closed) = 0;
};

} // namespace vl::client
