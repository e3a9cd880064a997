#pragma once

// The day close "Günü Kapat": "Günü Kapat" asks for the vehicle's kilometre
// reading and closes the day with it; "Tekrar Aç" asks for the
// administrator's password and reopens it. Exactly one of the two is
// enabled, by the day's state. Uses the program's data module (vlDM()).
// GUI thread only.

#include "client/core/upload/GunKapatLogic.h"

#include <QDialog>

class QPushButton;

namespace vl::client {

class TreadMiktarFrm;
class TreadStringForm;

class TgunKapatForm : public QDialog {
    Q_OBJECT
public:
    explicit TgunKapatForm(QWidget* parent = nullptr);

    // "Günü Kapat" (the reading on the number pad, starting at 0) and "Tekrar
    // Aç"; each returns the input dialog it opened.
    TreadMiktarFrm* GunuKapat();
    TreadStringForm* TekrarAc();

private:
    void refreshButtons();

    QPushButton* kapatButton;
    QPushButton* acButton;

    GunKapatLogic m_logic;
};

} // namespace vl::client
