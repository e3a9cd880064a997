#pragma once

// Asks a new installation for its administrator password, typed twice, and
// stores its hash; closes with OK once stored. "İptal" closes with cancel.
// Made per use and deleted on close by whoever opens it. GUI thread only.

#include "client/shell/AdminPasswordSetup.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vl::client {

class AdminPasswordForm : public QDialog {
    Q_OBJECT

public:
    explicit AdminPasswordForm(const QString& settingsPath, QWidget* parent = nullptr);

    void accept() override;

private:
    QLabel* baslik;
    QLineEdit* uPass;
    QLineEdit* uPass2;
    QPushButton* Button3;
    QPushButton* Button1;

    AdminPasswordSetup m_setup;
};

} // namespace vl::client
