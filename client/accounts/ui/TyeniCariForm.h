#pragma once

// "Yeni Cari": the fields of a new customer. "Kaydet" copies them into a
// TCariKart (the fifth special code stays empty), emits OnOkClick with it
// and closes with Accepted; "İptal" closes with Rejected. Empty fields are
// accepted. Deletes itself when closed. GUI thread only.

#include "client/core/kinds/TCariKart.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPlainTextEdit;

namespace vl::client {

class TyeniCariForm : public QDialog {
    Q_OBJECT

public:
    explicit TyeniCariForm(QWidget* parent = nullptr);

    const TCariKart& cariKart() const { return m_cariKart; }

signals:
    void OnOkClick(const vl::client::TCariKart& card);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void kaydet();

    TCariKart m_cariKart;
    QLineEdit* m_firmaKodu;
    QLineEdit* m_firmaAdi;
    QLineEdit* m_unvani;
    QLineEdit* m_vergiNosu;
    QLineEdit* m_vergiDairesi;
    QLineEdit* m_sehir;
    QLineEdit* m_ilce;
    QLineEdit* m_telefon;
    QLineEdit* m_adres;
    std::array<QLineEdit*, 4> m_ok;
};

} // namespace vl::client
