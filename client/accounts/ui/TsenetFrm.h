#pragma once

// "Senet Bilgileri": the details of one promissory-note line.
// ReadSenetData fills the fields from a part, UpdateSenetData writes them
// back (ParaBirimi "TL"); the collection form calls Update when the dialog
// closes with OK. See PaymentDialog for "Kaydet" and the dialog's life.
// GUI thread only.

#include "client/accounts/ui/PaymentDialog.h"
#include "client/core/kinds/TSenetData.h"

class QDateEdit;
class QLineEdit;

namespace vl::client {

class TsenetFrm : public PaymentDialog {
    Q_OBJECT

public:
    explicit TsenetFrm(QWidget* parent = nullptr);

    void ReadSenetData(const TSenetData& C);
    void UpdateSenetData(TSenetData& C) const;

private:
    QLineEdit* m_vergiDairesi;
    QLineEdit* m_vergiNo;
    QLineEdit* m_sehir;
    QLineEdit* m_senetNo;
    QLineEdit* m_kesideEden;
    QLineEdit* m_kesideYeri;
    QDateEdit* m_kesideTarihi;
    QLineEdit* m_ciroEden;
    QDateEdit* m_vade;
    QLineEdit* m_adres1;
    QLineEdit* m_adres2;
};

} // namespace vl::client
