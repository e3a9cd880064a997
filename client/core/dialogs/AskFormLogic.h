#pragma once

// What the question and message dialog does, apart from its widgets: its
// texts, whether the cancel button shows, which handler each button calls,
// and how the two buttons share the bottom panel. The dialog window
// (TAskForm) binds its widgets to this. QtCore only.

#include <QString>

#include <functional>
#include <utility>

namespace vl::client {

class AskFormLogic {
public:
    using Handler = std::function<void()>;

    static constexpr char kCaption[] = "Danışma";
    static constexpr char kOkText[] = "Tamam";
    static constexpr char kCancelText[] = "İptal";

    // A message: one "Tamam" button, no handlers.
    static AskFormLogic message(QString title, QString text);
    // A question: "Tamam" runs onOk, "İptal" runs onCancel (either may be empty).
    static AskFormLogic question(QString title, QString text, Handler onCancel, Handler onOk);

    const QString& title() const { return m_title; }
    const QString& text() const { return m_text; }
    bool cancelVisible() const { return m_cancelVisible; }

    void ok() const;
    void cancel() const;

    // Widths of "Tamam" and "İptal" in a panel of panelWidth: half the
    // panel less 20 each, or the whole panel for "Tamam" alone.
    std::pair<int, int> buttonWidths(int panelWidth) const;

private:
    AskFormLogic(QString title, QString text, bool cancelVisible, Handler onCancel, Handler onOk);

    QString m_title;
    QString m_text;
    bool m_cancelVisible;
    Handler m_onCancel;
    Handler m_onOk;
};

} // namespace vl::client
