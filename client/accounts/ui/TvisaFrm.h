#pragma once

// "VİSA Bilgileri": the details of one card line, with the banks of
// TBLBANKALAR and the card names of the selected bank's agreements.
// setKartAnlasmaEnabled(false) (the switch TAHSILATKARTANLASMA) keeps the
// card name from being picked or typed. ReadVISAData fills the fields from a
// part (a bank no longer listed leaves none selected), UpdateVISAData writes
// them back (the bank only when one is selected, the instalments only when
// given). "Kaydet" also refuses instalments that are not a whole number, so
// Update cannot fail half-way. See PaymentDialog for the dialog's life. GUI
// thread only; reads vlDM().

#include "client/accounts/VisaFrmLogic.h"
#include "client/accounts/ui/PaymentDialog.h"
#include "client/core/kinds/TVISAData.h"

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace vl::client {

class TvisaFrm : public PaymentDialog {
    Q_OBJECT

public:
    explicit TvisaFrm(QWidget* parent = nullptr);

    void setKartAnlasmaEnabled(bool enabled);
    void ReadVISAData(const TVISAData& C);
    void UpdateVISAData(TVISAData& C) const;

protected:
    QString refusal() const override;

private:
    void bankChanged();

    VisaFrmLogic m_logic;
    QComboBox* m_banka;
    QComboBox* m_kartAdi;
    QLineEdit* m_belgeNo;
    QLineEdit* m_onayKodu;
    QLineEdit* m_kartNo;
    QDateEdit* m_sonKulTarihi;
    QLineEdit* m_taksitSayisi;
    QDateEdit* m_tarih;
};

} // namespace vl::client
