#pragma once

// "Stok Bilgileri": the data of a stock card the device does not know yet.
// The caller creates it, connects OnOkClick and open()s it; "Kaydet" fills
// the card from the fields and emits OnOkClick with it, then closes;
// "İptal" closes without it. A VAT that is no integer or a price that is no
// number is shown in a message and keeps the form open. The form writes
// nothing to the database and deletes itself when closed. GUI thread only.

#include "client/core/kinds/TStokKart.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vl::client {

class TyeniStokForm : public QDialog {
    Q_OBJECT

public:
    explicit TyeniStokForm(QWidget* parent = nullptr);

    // The card of the last "Kaydet"; empty otherwise.
    const TStokKart& FStokKart() const { return m_stokKart; }

signals:
    void OnOkClick(const vl::client::TStokKart& kart);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void kaydet();

    TStokKart m_stokKart;
    QLineEdit* m_stokKodu;
    QLineEdit* m_cinsi;
    QLineEdit* m_birim;
    QLineEdit* m_barkod;
    QLineEdit* m_kdv;
    QCheckBox* m_kdvCheck;
    QLineEdit* m_fiyati;
    QLineEdit* m_grupAdi;
    QLineEdit* m_altGrupAdi;
    std::array<QLineEdit*, 5> m_ok;
};

} // namespace vl::client
