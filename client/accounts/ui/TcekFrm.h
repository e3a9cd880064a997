#pragma once

// "Çek Bilgileri": the details of one cheque line. ReadCekData fills the
// fields from a part, UpdateCekData writes them back (ParaBirimi "TL"); the
// collection form calls Update when the dialog closes with OK. See
// PaymentDialog for "Kaydet" and the dialog's life. GUI thread only.

#include "client/accounts/ui/PaymentDialog.h"
#include "client/core/kinds/TCekData.h"

class QDateEdit;
class QLineEdit;

namespace vl::client {

class TcekFrm : public PaymentDialog {
    Q_OBJECT

public:
    explicit TcekFrm(QWidget* parent = nullptr);

    void ReadCekData(const TCekData& C);
    void UpdateCekData(TCekData& C) const;

private:
    QLineEdit* m_banka;
    QLineEdit* m_sube;
    QLineEdit* m_hesapNo;
    QLineEdit* m_cekNo;
    QLineEdit* m_kesideEden;
    QLineEdit* m_kesideYeri;
    QDateEdit* m_kesideTarihi;
    QLineEdit* m_ciroEden;
    QDateEdit* m_vade;
};

} // namespace vl::client
