#pragma once

// The login form, the program's first window; it lives until the program
// ends. A new installation is first asked for its administrator password.
// The administrator gets the administration menu, a salesperson the main
// menu; the form hides meanwhile and, when that menu closes, finishes with
// OK, which ends the program. Escape hides the on-screen keyboard, or closes
// the form (cancel), which ends the program too. GUI thread only; uses the
// program's data module (vlDM()).

#include "client/shell/LoginLogic.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vl::client {

class ScreenRegistry;

class TloginForm : public QDialog {
    Q_OBJECT

public:
    // registry must outlive the form.
    explicit TloginForm(const ScreenRegistry& registry, QWidget* parent = nullptr);

    // Signs in with what the form holds ("Programa Giriş").
    void signIn();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void prepareShow();
    void askAdminPassword();
    void ShowAdminForm();
    void ShowMainForm();
    void followKeyboard();

    QLabel* Image1;
    QLineEdit* uName;
    QLineEdit* uPass;
    QLineEdit* KMEdit;
    QCheckBox* hatirlaCB;
    QCheckBox* binaIciCB;
    QPushButton* Button1;
    QLabel* Label1;
    QLabel* Label2;

    const ScreenRegistry& m_registry;
    LoginLogic m_logic;
    bool m_prepared = false;
};

} // namespace vl::client
