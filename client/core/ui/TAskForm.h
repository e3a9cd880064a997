#pragma once

// The question and message dialog "Danışma": a title over a message, and a
// bottom panel with "Tamam" (closes with OK) and "İptal" (closes with
// cancel). Each button runs its handler, with the dialog as sender, before
// the dialog closes; closing by other means counts as "İptal". The dialog
// deletes itself when closed. Made and shown by vlMessageBox and AskFor; GUI
// thread only.

#include "client/core/dialogs/AskFormLogic.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace vl::client {

class TAskForm : public QDialog {
    Q_OBJECT

public:
    using Event = std::function<void(TAskForm*)>;

    // question false: a message with "Tamam" alone and no handlers.
    TAskForm(const QString& title, const QString& text, bool question, Event onCancel, Event onOk,
             QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // As tall as the text needs, within the main window's size.
    void fitToText();
    void layoutButtons();

    QLabel* baslikLabel;
    QLabel* mainLabel;
    QWidget* bottomPanel;
    QPushButton* Button1;
    QPushButton* Button2;

    AskFormLogic m_logic;
};

} // namespace vl::client
