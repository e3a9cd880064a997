#pragma once

// The one-line text input. The caller creates it, sets the caption
// (setWindowTitle), the prompt and, for a secret, the hidden input, connects
// to accepted() and reads FText there, then open()s it. The form deletes
// itself when closed. GUI thread only.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vl::client {

class TreadStringForm : public QDialog {
    Q_OBJECT

public:
    explicit TreadStringForm(QWidget* parent = nullptr);

    // The label above the input.
    void setPrompt(const QString& text);
    // A secret: typed hidden, with a button that shows it.
    void setSecretInput();

    // The text of the input when "Tamam" closed the form.
    QString FText;

    void accept() override;

private:
    QLabel* baslik;
    QLineEdit* uStr;
    QPushButton* Button3;
    QPushButton* Button1;
};

} // namespace vl::client
