#pragma once

// "Kullanıcı Detayları": one device user's names, login name, password,
// warehouse and cash box. "Kaydet" saves and closes with OK, "İptal" closes
// with cancel; Escape only hides the on-screen keyboard. The stored
// password is never shown: the field starts empty and a typed password
// replaces it. GUI thread only; uses the program's data module (vlDM()).

#include "client/shell/UserPropLogic.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vl::client {

class TuserPropForm : public QDialog {
    Q_OBJECT

public:
    // id: the user's ID column, -1 for a new user.
    explicit TuserPropForm(int id, QWidget* parent = nullptr);

    const UserPropLogic& logic() const { return m_logic; }

    // "Kaydet".
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void chooseDepo();
    void chooseKasa();

    QLineEdit* adEdit;
    QLineEdit* soyadEdit;
    QLineEdit* kullaniciEdit;
    QLineEdit* sifreEdit;
    QLineEdit* depoEdit;
    QLineEdit* kasaEdit;
    QPushButton* depoSecButton;
    QPushButton* kasaSecButton;
    QPushButton* kaydetButton;
    QPushButton* iptalButton;

    UserPropLogic m_logic;
    bool m_shown = false;
};

} // namespace vl::client
