#pragma once

// The one-line text input. The caller creates it, sets the caption
// (setWindowTitle), the label baslik and, for a secret, uStr's password echo
// mode, connects to accepted() and reads FText there, then open()s it. The
// form deletes itself when closed. GUI thread only.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vl::client {

class TreadStringForm : public QDialog {
    Q_OBJECT

public:
    explicit TreadStringForm(QWidget* parent = nullptr);

    QLabel* baslik;
    QLineEdit* uStr;
    QPushButton* Button3;
    QPushButton* Button1;
    // The text of uStr when "Tamam" closed the form.
    QString FText;

    void accept() override;
};

} // namespace vl::client
